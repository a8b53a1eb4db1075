#pragma once

#include <QString>

// Brisna's stored settings: every section, key and default in one table, read and
// written through the functions below under the program title "Brisna".
namespace brisna {

struct Innstilling {
    QString seksjon;
    QString nokkel;
    QString standard;
};

namespace innstilling {

// Tilpass: options, start count, theme, splitters.
inline const Innstilling FargeTema{QStringLiteral("Tilpass"), QStringLiteral("FargeTema"),
                                   QStringLiteral("0")};
inline const Innstilling AGS{QStringLiteral("Tilpass"), QStringLiteral("AGS"), QStringLiteral("0")};
// The thumbnail cache root; the default is the home folder's ".ZOLK/".
Innstilling ZOLK_DefaultFolder();
inline const Innstilling AutoKolonne{QStringLiteral("Tilpass"), QStringLiteral("AutoKolonne"),
                                     QStringLiteral("True")};
inline const Innstilling LangFiltypeBeskrivelse{
    QStringLiteral("Tilpass"), QStringLiteral("LangFiltypeBeskrivelse"), QStringLiteral("False")};
inline const Innstilling SpesViewIndex{QStringLiteral("Tilpass"), QStringLiteral("SpesViewIndex"),
                                       QStringLiteral("0")};
inline const Innstilling DriveViewIndex{QStringLiteral("Tilpass"), QStringLiteral("DriveViewIndex"),
                                        QStringLiteral("1")};
inline const Innstilling SplitterSpes{QStringLiteral("Tilpass"), QStringLiteral("SplitterSpes"),
                                      QStringLiteral("1720")};
inline const Innstilling SplitterDrive{QStringLiteral("Tilpass"), QStringLiteral("SplitterDrive"),
                                       QStringLiteral("1720")};
inline const Innstilling Splitter{QStringLiteral("Tilpass"), QStringLiteral("Splitter"),
                                  QStringLiteral("365")};
inline const Innstilling SplitterFav{QStringLiteral("Tilpass"), QStringLiteral("SplitterFav"),
                                     QStringLiteral("2700")};
inline const Innstilling FilDesimaler{QStringLiteral("Tilpass"), QStringLiteral("FilDesimaler"),
                                      QStringLiteral("2")};
inline const Innstilling ShowFileTooltip{QStringLiteral("Tilpass"), QStringLiteral("ShowFileTooltip"),
                                         QStringLiteral("True")};
inline const Innstilling VisUndermapper{QStringLiteral("Tilpass"), QStringLiteral("VisUndermapper"),
                                        QStringLiteral("False")};
inline const Innstilling OpenLastPath{QStringLiteral("Tilpass"), QStringLiteral("OpenLastPath"),
                                      QStringLiteral("True")};
inline const Innstilling VisLokaleMappenavn{QStringLiteral("Tilpass"), QStringLiteral("VisLokaleMappenavn"),
                                            QStringLiteral("False")};
inline const Innstilling StanderMinibilde{QStringLiteral("Tilpass"), QStringLiteral("StanderMinibilde"),
                                          QStringLiteral("150")};
// Stored as the tree's ShowHidden and ShowSystem, whatever their names say.
inline const Innstilling SkjulSkjulte{QStringLiteral("Tilpass"), QStringLiteral("SkjulSkjulte"),
                                      QStringLiteral("False")};
inline const Innstilling SkjulSystem{QStringLiteral("Tilpass"), QStringLiteral("SkjulSystem"),
                                     QStringLiteral("False")};
inline const Innstilling ValgteSpesKnapper{QStringLiteral("Tilpass"), QStringLiteral("ValgteSpesKnapper"),
                                           QStringLiteral("1-2-3-4-5-6")};
// Whether the delete dialog offers to skip the deletion's own questions, as last confirmed.
inline const Innstilling SlettBekreft{QStringLiteral("Tilpass"), QStringLiteral("SlettBekreft"),
                                      QStringLiteral("False")};
// The last folder; the default is the program folder.
Innstilling LastPath();
// The thumbnail overview: pictures per reading cycle, and grid lines around the pictures.
inline const Innstilling MaxThumbnails{QStringLiteral("Tilpass"), QStringLiteral("MaxThumbnails"),
                                       QStringLiteral("100")};
inline const Innstilling Ruter{QStringLiteral("Tilpass"), QStringLiteral("Ruter"), QStringLiteral("False")};
// The day the about window was first opened on this machine, "dd/mm/yyyy".
inline const Innstilling Installeringsdato{QStringLiteral("Tilpass"), QStringLiteral("Installeringsdato"),
                                           QString()};

// VisningVindu: the preview window.
inline const Innstilling VisningFeste{QStringLiteral("VisningVindu"), QStringLiteral("VisningFeste"),
                                      QStringLiteral("True")};
inline const Innstilling Visning{QStringLiteral("VisningVindu"), QStringLiteral("Visning"),
                                 QStringLiteral("0")};

// Vindu: the main window's rectangle in twips.
inline const Innstilling Venstre{QStringLiteral("Vindu"), QStringLiteral("Venstre"), QStringLiteral("0")};
inline const Innstilling Topp{QStringLiteral("Vindu"), QStringLiteral("Topp"), QStringLiteral("0")};
inline const Innstilling Bredde{QStringLiteral("Vindu"), QStringLiteral("Bredde"), QStringLiteral("15360")};
inline const Innstilling Hoyde{QStringLiteral("Vindu"), QStringLiteral("Hoyde"), QStringLiteral("9000")};

// KatalogVindu: the folder picker's rectangle in twips.
inline const Innstilling KatalogVenstre{QStringLiteral("KatalogVindu"), QStringLiteral("Venstre"),
                                        QStringLiteral("0")};
inline const Innstilling KatalogTopp{QStringLiteral("KatalogVindu"), QStringLiteral("Topp"), QStringLiteral("0")};
inline const Innstilling KatalogBredde{QStringLiteral("KatalogVindu"), QStringLiteral("Bredde"),
                                       QStringLiteral("4125")};
inline const Innstilling KatalogHoyde{QStringLiteral("KatalogVindu"), QStringLiteral("Hoyde"),
                                      QStringLiteral("5700")};

// ListeBredder: the first list's column widths in pixels, columns 1 to 5 (200, 60, 102, 102, 54).
Innstilling FilKolonne(int kolonne);

// Utvalg: the recent selection lists, "Recent1" (newest) to "Recent15"; "#" for none.
inline constexpr int AntallSisteUtvalg = 15;
Innstilling UtvalgRecent(int n);

// Mail: the mail window's last account, the recipient picker's last group, and the key of the
// stored mail passwords (a stored password reads back only with the key that wrote it).
inline const Innstilling SisteKonto{QStringLiteral("Mail"), QStringLiteral("SisteKonto"),
                                    QStringLiteral("0")};
inline const Innstilling LastGroup{QStringLiteral("Mail"), QStringLiteral("LastGroup"), QStringLiteral("0")};
inline const Innstilling KeyString{QStringLiteral("Mail"), QStringLiteral("KeyString"),
                                   QStringLiteral("Brisna*Post7q")};

// Endre: the rename window's mode at the last close and whether "Mellomrom" was ticked.
inline const Innstilling SistBrukt{QStringLiteral("Endre"), QStringLiteral("SistBrukt"), QStringLiteral("0")};
inline const Innstilling MellomromOn{QStringLiteral("Endre"), QStringLiteral("MellomromOn"),
                                     QStringLiteral("True")};
// KonverterVindu: the converter's own folder for its copies (the picture folder + "/" by
// default), its JPEG quality and its custom width and height.
Innstilling EgenBane();
inline const Innstilling JPEGkvalitet{QStringLiteral("KonverterVindu"), QStringLiteral("JPEGkvalitet"),
                                      QStringLiteral("100")};
inline const Innstilling SkalerX{QStringLiteral("KonverterVindu"), QStringLiteral("SkalerX"),
                                 QStringLiteral("320")};
inline const Innstilling SkalerY{QStringLiteral("KonverterVindu"), QStringLiteral("SkalerY"),
                                 QStringLiteral("200")};

// VisningVindu: the preview window's rectangle in twips.
inline const Innstilling VisningVenstre{QStringLiteral("VisningVindu"), QStringLiteral("Venstre"),
                                        QStringLiteral("0")};
inline const Innstilling VisningTopp{QStringLiteral("VisningVindu"), QStringLiteral("Topp"), QStringLiteral("0")};
inline const Innstilling VisningBredde{QStringLiteral("VisningVindu"), QStringLiteral("Bredde"),
                                       QStringLiteral("3000")};
inline const Innstilling VisningHoyde{QStringLiteral("VisningVindu"), QStringLiteral("Hoyde"),
                                      QStringLiteral("2130")};

} // namespace innstilling

inline const QString ProgramTittel = QStringLiteral("Brisna");

QString Les(const Innstilling& innstilling);
// A whole number; the default when the value does not read as one (and 0 when neither does).
qint64 LesTall(const Innstilling& innstilling);
// "True"/"False" as stored, or a number (non-zero is True); else the default.
bool LesBool(const Innstilling& innstilling);

void Lagre(const Innstilling& innstilling, const QString& verdi);
void Lagre(const Innstilling& innstilling, qint64 verdi);
// Booleans are stored as "True" and "False".
void LagreBool(const Innstilling& innstilling, bool verdi);
void Slett(const Innstilling& innstilling);

} // namespace brisna
