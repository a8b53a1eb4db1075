#include "platform/system/LateLibrary.h"

#include "platform/files/Folders.h"
#include "platform/files/PathCodec.h"
#include "platform/testing/MediaFixtures.h"
#include "platform/testing/TempHome.h"

#include <FreeImage.h>
#include <cdio/cdio.h>
#include <cdio/logging.h>
#include <curl/curl.h>
#include <libwmf/api.h>
#include <libwmf/gd.h>
#include <zip.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QProcess>

#include <functional>

// Functions forwarded to a library that is not there, and to a symbol that its library lacks.
LATE_LIBRARY(Absent, "libsuite-absent.so.0", "libsuite-absent.so")
LATE_FORWARD(Absent, int, suite_absent_sum, (int a, int b), (a, b), -1)
LATE_FORWARD(Absent, void, suite_absent_reset, (int* value), (value), )
LATE_LIBRARY(Zlib, "libsuite-absent.so.0", "libz.so.1")
LATE_FORWARD(Zlib, const char*, suite_absent_version, (void), (), "none")

namespace {

using testing_support::TempHome;

bool Loaded(const char* soname)
{
    void* library = dlopen(soname, RTLD_NOW | RTLD_NOLOAD);
    if (library)
        dlclose(library);
    return library;
}

QByteArray Png(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

size_t Collect(char* data, size_t size, size_t count, void* into)
{
    static_cast<QByteArray*>(into)->append(data, qsizetype(size * count));
    return size * count;
}

// A file:// transfer that needs an option of every type handed on with its own type: the
// name and the receiver (pointers), the receiving function, and where to begin (a long or a
// curl_off_t). Gives the transfer's result and the bytes received.
template <typename Start>
std::pair<CURLcode, QByteArray> Fetch(const QString& path, CURLoption option, Start from)
{
    CURL* easy = curl_easy_init();
    EXPECT_NE(easy, nullptr);
    const QByteArray url = "file://" + platform::EncodeFileName(path).toPercentEncoding("/");
    QByteArray received;
    EXPECT_EQ(curl_easy_setopt(easy, CURLOPT_URL, url.constData()), CURLE_OK);
    EXPECT_EQ(curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Collect), CURLE_OK);
    EXPECT_EQ(curl_easy_setopt(easy, CURLOPT_WRITEDATA, &received), CURLE_OK);
    EXPECT_EQ(curl_easy_setopt(easy, option, from), CURLE_OK);
    const CURLcode code = curl_easy_perform(easy);
    curl_easy_cleanup(easy);
    return {code, received};
}

class LateLibraryTest : public TempHome {
public:
    using TempHome::path;
    using TempHome::writeFile;
};

struct FirstUse {
    const char* soname;
    std::function<void(const LateLibraryTest&)> use; // calls through the forwarding functions
};

const FirstUse kFirstUses[] = {
    {"libzip.so.4",
     [](const LateLibraryTest& home) {
         // Names as bytes, not UTF-8: the archive's on disk and its entry's inside.
         const QByteArray archiveName =
             platform::EncodeFileName(home.path(platform::DecodeFileName("kr\xf8kkeb\xe6r.zip")));
         const char entry[] = "s\xe5pe.txt";
         const QByteArray data = "gr\xf8nns\xe5pe";
         int error = ZIP_ER_OK;
         zip_t* archive = zip_open(archiveName.constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
         ASSERT_NE(archive, nullptr) << error;
         zip_source_t* source = zip_source_buffer(archive, data.constData(), zip_uint64_t(data.size()), 0);
         ASSERT_EQ(zip_file_add(archive, entry, source, ZIP_FL_ENC_RAW), 0);
         ASSERT_EQ(zip_close(archive), 0) << zip_strerror(archive);
         archive = zip_open(archiveName.constData(), ZIP_RDONLY, &error);
         ASSERT_NE(archive, nullptr) << error;
         zip_stat_t stat;
         ASSERT_EQ(zip_stat_index(archive, 0, ZIP_FL_ENC_RAW, &stat), 0);
         EXPECT_STREQ(stat.name, entry);
         EXPECT_EQ(stat.size, zip_uint64_t(data.size()));
         zip_file_t* file = zip_fopen_index(archive, 0, 0);
         ASSERT_NE(file, nullptr);
         QByteArray read(data.size() + 1, '\0');
         EXPECT_EQ(zip_fread(file, read.data(), zip_uint64_t(read.size())), data.size());
         EXPECT_EQ(read.chopped(1), data);
         EXPECT_EQ(zip_fclose(file), 0);
         zip_discard(archive);
         // Made without the library: libzip's own bits for the commands of a readable source.
         EXPECT_EQ(zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                                  ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1),
                   ZIP_SOURCE_SUPPORTS_READABLE);
     }},
    {"libfreeimage.so.3",
     [](const LateLibraryTest& home) {
         const QString png = home.writeFile(platform::DecodeFileName("bl\xe5"
                                                                     "b\xe6r.png"),
                                            Png(7, 5));
         const QByteArray name = platform::EncodeFileName(png);
         ASSERT_EQ(FreeImage_GetFileType(name.constData(), 0), FIF_PNG);
         FIBITMAP* bitmap = FreeImage_Load(FIF_PNG, name.constData(), 0);
         ASSERT_NE(bitmap, nullptr);
         EXPECT_EQ(FreeImage_GetWidth(bitmap), 7u);
         EXPECT_EQ(FreeImage_GetHeight(bitmap), 5u);
         FreeImage_Unload(bitmap);
     }},
    {"libcurl.so.4",
     [](const LateLibraryTest& home) {
         const QString file = home.writeFile(platform::DecodeFileName("s\xf8knad.txt"), "0123456789");
         EXPECT_EQ(Fetch(file, CURLOPT_RESUME_FROM, 2L), std::make_pair(CURLE_OK, QByteArray("23456789")));
         EXPECT_EQ(Fetch(file, CURLOPT_RESUME_FROM_LARGE, curl_off_t(7)),
                   std::make_pair(CURLE_OK, QByteArray("789")));
         EXPECT_EQ(Fetch(file, CURLOPT_RESUME_FROM, 11L).first, CURLE_BAD_DOWNLOAD_RESUME);
         CURL* easy = curl_easy_init();
         curl_blob blob{const_cast<char*>("-----BEGIN CERTIFICATE-----"), 27, CURL_BLOB_COPY};
         EXPECT_EQ(curl_easy_setopt(easy, CURLOPT_SSLCERT_BLOB, &blob), CURLE_OK);
         curl_easy_cleanup(easy);
         EXPECT_STRNE(curl_easy_strerror(CURLE_BAD_DOWNLOAD_RESUME), curl_easy_strerror(CURLE_FAILED_INIT));
     }},
    {"libcdio.so.19",
     [](const LateLibraryTest& home) {
         const QString cue = media_fixtures::WriteCdImage(home.path(platform::DecodeFileName("pl\xe5te.cue")),
                                                          {{150, 440}, {75, 0}});
         // The level the program sets before libcdio is open must reach the library's own.
         const cdio_log_level_t saved = cdio_loglevel_default;
         cdio_loglevel_default = CDIO_LOG_ASSERT;
         CdIo_t* image = cdio_open_cue(platform::EncodeFileName(cue).constData());
         ASSERT_NE(image, nullptr);
         EXPECT_EQ(cdio_get_num_tracks(image), 2);
         EXPECT_EQ(cdio_get_track_sec_count(image, 1), 150u);
         EXPECT_EQ(cdio_get_track_format(image, 1), TRACK_FORMAT_AUDIO);
         EXPECT_NE(cdio_get_track_format(image, 2), TRACK_FORMAT_AUDIO);
         cdio_destroy(image);
         void* library = dlopen("libcdio.so.19", RTLD_NOW | RTLD_NOLOAD);
         EXPECT_EQ(*platform::LateSymbol<cdio_log_level_t>(library, "cdio_loglevel_default"),
                   CDIO_LOG_ASSERT);
         dlclose(library);
         cdio_loglevel_default = saved;
     }},
    {"libwmf-0.2.so.7",
     [](const LateLibraryTest&) {
         // The session calls the drawing device's set-up through the address it is given.
         wmfAPI_Options options{};
         options.function = wmf_gd_function;
         wmfAPI* api = nullptr;
         ASSERT_EQ(wmf_api_create(&api, WMF_OPT_FUNCTION | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG, &options),
                   wmf_E_None);
         EXPECT_NE(WMF_GD_GetData(api), nullptr);
         EXPECT_EQ(wmf_api_destroy(api), wmf_E_None);
     }},
};

TEST_F(LateLibraryTest, FirstUseOpensTheLibraryAndGivesItsRealResults)
{
    for (const FirstUse& library : kFirstUses) {
        SCOPED_TRACE(library.soname);
        library.use(*this);
        EXPECT_TRUE(Loaded(library.soname));
    }
}

TEST(LateLibrary, WithoutTheLibraryOrTheSymbolEachFunctionGivesItsFallback)
{
    EXPECT_EQ(platform::OpenLateLibrary({"libsuite-absent.so.0", "libsuite-absent.so"}), nullptr);
    EXPECT_EQ(suite_absent_sum(2, 3), -1);
    int value = 7;
    suite_absent_reset(&value);
    EXPECT_EQ(value, 7);
    // The second name opens when the first does not; the library lacks the symbol.
    EXPECT_NE(platform::OpenLateLibrary({"libsuite-absent.so.0", "libz.so.1"}), nullptr);
    EXPECT_STREQ(suite_absent_version(), "none");
}

// This test executable, which links the same library as the programs, and the programs built
// beside it.
QStringList SuiteExecutables()
{
    QStringList executables{QCoreApplication::applicationFilePath()};
    for (const char* name : {"Brisna", "Holtra", "Rondel", "Scan", "Sikra", "Ulvar", "Vendra"}) {
        const QString program = QDir(platform::ProgramFolder()).filePath(QString::fromLatin1(name));
        if (QFileInfo::exists(program))
            executables.append(program);
    }
    return executables;
}

// Expects no executable to name any of the libraries among those the dynamic loader opens for it.
void ExpectNoExecutableNeeds(std::initializer_list<const char*> libraries)
{
    for (const QString& executable : SuiteExecutables()) {
        SCOPED_TRACE(executable.toStdString());
        QProcess readelf;
        readelf.start(QStringLiteral("readelf"), {QStringLiteral("--dynamic"), executable});
        ASSERT_TRUE(readelf.waitForFinished(60000));
        const QString dynamic = QString::fromUtf8(readelf.readAllStandardOutput());
        ASSERT_TRUE(dynamic.contains(QLatin1String("(NEEDED)")));
        for (const char* library : libraries)
            EXPECT_FALSE(dynamic.contains(QLatin1String("[") + QLatin1String(library))) << library;
    }
}

// The dynamic loader must not open these libraries before main() again.
TEST(LateLibrary, NoExecutableNeedsTheLibrariesAtStart)
{
    ExpectNoExecutableNeeds({"libzip", "libfreeimage", "libcurl", "libwmf", "libcdio"});
}

// The single-instance socket and the network facts are plain system calls: no start loads Qt
// Network and the Kerberos, proxy and resolver libraries it brings. The video window draws
// through an OpenGL context of Qt GUI's own: no start loads Qt's OpenGL libraries either.
TEST(LateLibrary, NoExecutableNeedsQtNetworkOrOpenGL)
{
    ExpectNoExecutableNeeds({"libQt6Network", "libQt6OpenGL.", "libQt6OpenGLWidgets"});
}

} // namespace
