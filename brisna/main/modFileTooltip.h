#pragma once

#include <QString>

namespace platform {
class MciSender;
}

// The balloon texts of the files in Brisna's lists, by the file's kind. Lines are joined by
// "#", which the tooltip turns into line breaks; each detail line is a label, a run of
// blanks that lines the values up, and the value.
namespace brisna {

// The text for the file or folder: the version block of programs and libraries, the image
// block of pictures, the media block of sound files, else the general block of a file or the
// folder block. False, with `sTekst` untouched, when the text came out empty. A text is
// made again only when the file was written since.
bool GetFileTooltip(const QString& sSti, QString& sTekst);

// Type, the program that opens it and when it was made; "" on an error.
QString GetFileInfoText(const QString& sSti);
// How many folders and files the folder holds, one level deep; "" on an error.
QString GetFolderInfoText(const QString& sSti);
// The general block with an MP3 file's title, artist and album and the playing time.
QString GetMediaInfoText(const QString& sSti);
// The playing time "h:Nn:Ss" as the media layer reads it; "" when it cannot open the file.
QString GetPlayTime(const QString& sSti, platform::MciSender& mci);
// The general block with the picture's size, print size, resolution and camera facts.
QString GetImageInfoText(const QString& sSti);
// The version block of one of the suite's programs; other files tell when they were made.
QString GetVersionInfoText(const QString& sSti);

} // namespace brisna
