// How fast the RTF reader turns a generated 5 MB RTF file into plain text, beside
// `unrtf --text` on the same file, with the ratio printed at the end of one run; and how
// long reading the same file into a document for the viewer takes. The file is made under
// $RTF_BENCH_DIR (the temporary folder when unset).

#include "platform/files/NativeFiles.h"
#include "platform/rtf/RtfReader.h"
#include "platform/testing/RatioReporter.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTextDocument>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <unistd.h>

namespace {

constexpr qsizetype kStorrelse = 5 << 20;

QString& Fil()
{
    static QString fil;
    return fil;
}

int& Avsnitt()
{
    static int avsnitt = 0;
    return avsnitt;
}

// Paragraphs of made-up Norwegian text as a word processor writes it: runs in bold,
// italic and colour, letters as \'hh and \u escapes, tabs, line breaks and now and then a link.
QByteArray LagRtf()
{
    static const char* const ord[] = {"mappe",
                                      "fil",
                                      "bilde",
                                      "og",
                                      "i",
                                      "til",
                                      "sommer",
                                      "rapport",
                                      "side",
                                      "kopi",
                                      "bl\\'e5b\\'e6r",
                                      "s\\'f8k",
                                      "h\\'f8st",
                                      "\\u8364?",
                                      "\\u269?esk\\u253?",
                                      "vinter",
                                      "2018",
                                      "tabell"};
    QRandomGenerator tilfeldig(7);
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
                     "{\\f1\\froman\\fcharset0 Times New Roman;}}\n"
                     "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue192;}\n"
                     "{\\*\\generator Benk;}\\viewkind4\\pard\\f0\\fs20\n";
    int avsnitt = 0;
    while (rtf.size() < kStorrelse) {
        rtf += avsnitt % 7 == 0 ? "\\pard\\qc\\sa120 " : "\\pard\\li360\\fi-180\\sa60 ";
        const int antall = 20 + tilfeldig.bounded(60);
        for (int n = 0; n < antall; ++n) {
            const QByteArray o = ord[tilfeldig.bounded(int(std::size(ord)))];
            switch (tilfeldig.bounded(16)) {
            case 0:
                rtf += "{\\b " + o + "}";
                break;
            case 1:
                rtf += "{\\i\\cf1 " + o + "}";
                break;
            case 2:
                rtf += "\\tab " + o;
                break;
            case 3:
                rtf += "\\line " + o;
                break;
            case 4:
                rtf += "{\\field{\\*\\fldinst{HYPERLINK \"https://eksempel.no/" + QByteArray::number(n) +
                       "\"}}{\\fldrslt{\\ul\\cf2 " + o + "}}}";
                break;
            default:
                rtf += o;
            }
            rtf += ' ';
        }
        rtf += "\\par\n";
        ++avsnitt;
    }
    Avsnitt() = avsnitt;
    return rtf + "}\n";
}

void BM_Rtf_RtfPlainText(benchmark::State& state)
{
    for (auto _ : state) {
        platform::RtfEnd slutt;
        const QString tekst = platform::RtfPlainText(platform::ReadWholeFile(Fil()), &slutt);
        if (slutt != platform::RtfEnd::Complete || tekst.count(u'\n') != Avsnitt() || !tekst.contains(u'€'))
            state.SkipWithError("the plain text is not the file's");
    }
}

void BM_Rtf_Unrtf(benchmark::State& state)
{
    for (auto _ : state) {
        QProcess unrtf;
        unrtf.start(QStringLiteral("unrtf"), {QStringLiteral("--text"), Fil()});
        QByteArray ut;
        while (unrtf.waitForReadyRead(-1))
            ut += unrtf.readAllStandardOutput();
        unrtf.waitForFinished(-1);
        ut += unrtf.readAllStandardOutput();
        // unrtf writes a few header lines above the text, then a line per paragraph.
        if (unrtf.exitCode() != 0 || ut.count('\n') < Avsnitt() || !ut.contains("rapport"))
            state.SkipWithError("unrtf did not give the file's text");
    }
}

void BM_RtfDocument_ReadRtf(benchmark::State& state)
{
    for (auto _ : state) {
        QTextDocument dokument;
        const platform::RtfEnd slutt = platform::ReadRtf(platform::ReadWholeFile(Fil()), dokument);
        if (slutt != platform::RtfEnd::Complete || dokument.blockCount() != Avsnitt() + 1)
            state.SkipWithError("the document is not the file's");
    }
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (QStandardPaths::findExecutable(QStringLiteral("unrtf")).isEmpty()) {
        std::printf("unrtf is not installed: nothing to compare with.\n");
        return 0;
    }
    Fil() = QDir(qEnvironmentVariable("RTF_BENCH_DIR", QDir::tempPath()))
                .filePath(QStringLiteral("rtfbenk-%1.rtf").arg(::getpid()));
    const QByteArray rtf = LagRtf();
    platform::WriteFileAtomically(Fil(), rtf);
    std::printf("file: %s, %.1f MB, %d paragraphs\n", qPrintable(Fil()), double(rtf.size()) / 1e6, Avsnitt());

    // The sides take turns, so a busy moment of the machine falls on all of them alike.
    for (int par = 0; par < 7; ++par) {
        bench_support::RegisterSingleRun("BM_Rtf_Unrtf", BM_Rtf_Unrtf);
        bench_support::RegisterSingleRun("BM_Rtf_RtfPlainText", BM_Rtf_RtfPlainText);
        bench_support::RegisterSingleRun("BM_RtfDocument_ReadRtf", BM_RtfDocument_ReadRtf);
    }

    bench_support::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    reporter.printInProcessRatio("RTF to text, 5 MB:", "BM_Rtf_RtfPlainText", "BM_Rtf_Unrtf", "unrtf");
    reporter.printInProcessRatio("RTF to document, 5 MB:", "BM_RtfDocument_ReadRtf", "BM_Rtf_Unrtf", "unrtf");

    platform::RemoveFile(Fil());
    benchmark::Shutdown();
    return reporter.exitCode();
}
