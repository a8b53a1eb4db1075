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
inline const Innstilling KatalogTopp{QStringLiteral("KatalogVindu"), QStringLiteral("Topp"),
                                     QStringLiteral("0")};
inline const Innstilling KatalogBredde{QStringLiteral("KatalogVindu"), QStringLiteral("Bredde"),
                                       QStringLiteral("4125")};
inline const Innstilling KatalogHoyde{QStringLiteral("KatalogVindu"), QStringLiteral("Hoyde"),
                                      QStringLiteral("5700")};

// KopiVindu: the copy and move window's rectangle in twips.
inline const Innstilling KopiVenstre{QStringLiteral("KopiVindu"), QStringLiteral("Venstre"),
                                     QStringLiteral("0")};
inline const Innstilling KopiTopp{QStringLiteral("KopiVindu"), QStringLiteral("Topp"), QStringLiteral("0")};
inline const Innstilling KopiBredde{QStringLiteral("KopiVindu"), QStringLiteral("Bredde"),
                                    QStringLiteral("4500")};
inline const Innstilling KopiHoyde{QStringLiteral("KopiVindu"), QStringLiteral("Hoyde"),
                                   QStringLiteral("6000")};

// HjelpVindu: the help window's rectangle in twips and its index panel's width in pixels.
inline const Innstilling HjelpVenstre{QStringLiteral("HjelpVindu"), QStringLiteral("Venstre"),
                                      QStringLiteral("0")};
inline const Innstilling HjelpTopp{QStringLiteral("HjelpVindu"), QStringLiteral("Topp"), QStringLiteral("0")};
inline const Innstilling HjelpBredde{QStringLiteral("HjelpVindu"), QStringLiteral("Bredde"),
                                     QStringLiteral("6000")};
inline const Innstilling HjelpHoyde{QStringLiteral("HjelpVindu"), QStringLiteral("Hoyde"),
                                    QStringLiteral("6000")};
inline const Innstilling HjelpSplitterLeft{QStringLiteral("HjelpVindu"), QStringLiteral("SplitterLeft"),
                                           QStringLiteral("190")};

// ZipVindu: the zip window's compression level, whether it packs into the user's own folder
// (1) or beside the files (0), and that folder: the Documents folder until another is chosen.
inline const Innstilling ZipKomp{QStringLiteral("ZipVindu"), QStringLiteral("ZipKomp"),
                                 QStringLiteral("Normal")};
inline const Innstilling ZipBaneValg{QStringLiteral("ZipVindu"), QStringLiteral("BaneValg"),
                                     QStringLiteral("0")};
Innstilling ZipEgenBane();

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

// OversiktVindu: the thumbnail overview. The first window opens at the stored place (twips),
// every window at the stored size; the right splitter's default is the window's width - 200.
inline const Innstilling OversiktVenstre{QStringLiteral("OversiktVindu"), QStringLiteral("Venstre"),
                                         QStringLiteral("0")};
inline const Innstilling OversiktTopp{QStringLiteral("OversiktVindu"), QStringLiteral("Topp"), QStringLiteral("0")};
inline const Innstilling OversiktBredde{QStringLiteral("OversiktVindu"), QStringLiteral("Bredde"),
                                        QStringLiteral("9600")};
inline const Innstilling OversiktHoyde{QStringLiteral("OversiktVindu"), QStringLiteral("Hoyde"),
                                       QStringLiteral("7200")};
inline const Innstilling OversiktFaktor{QStringLiteral("OversiktVindu"), QStringLiteral("Faktor"),
                                        QStringLiteral("1.4")};
inline const Innstilling OversiktKrympBildet{QStringLiteral("OversiktVindu"), QStringLiteral("KrympBildet"),
                                             QStringLiteral("True")};
inline const Innstilling OversiktAutoRoter{QStringLiteral("OversiktVindu"), QStringLiteral("AutoRoter"),
                                           QStringLiteral("True")};
inline const Innstilling OversiktSplitterLeft{QStringLiteral("OversiktVindu"), QStringLiteral("SplitterLeft"),
                                              QStringLiteral("150")};
inline const Innstilling OversiktSplitterRight{QStringLiteral("OversiktVindu"), QStringLiteral("SplitterRight"),
                                               QString()};
inline const Innstilling OversiktSplitterMid{QStringLiteral("OversiktVindu"), QStringLiteral("SplitterMid"),
                                             QStringLiteral("80")};
inline const Innstilling OversiktVisMappetre{QStringLiteral("OversiktVindu"), QStringLiteral("VisMappetre"),
                                             QStringLiteral("False")};
inline const Innstilling OversiktVisUtvalg{QStringLiteral("OversiktVindu"), QStringLiteral("VisUtvalg"),
                                           QStringLiteral("False")};
// HelskjermVindu: the slide show's rectangle in twips, its panel splitters, what it shows and how
// it changes pictures, and the panel's list folder (the selection-list folder by default).
inline const Innstilling HelskjermVenstre{QStringLiteral("HelskjermVindu"), QStringLiteral("Venstre"),
                                          QStringLiteral("0")};
inline const Innstilling HelskjermTopp{QStringLiteral("HelskjermVindu"), QStringLiteral("Topp"),
                                       QStringLiteral("0")};
inline const Innstilling HelskjermBredde{QStringLiteral("HelskjermVindu"), QStringLiteral("Bredde"),
                                         QStringLiteral("9600")};
inline const Innstilling HelskjermHoyde{QStringLiteral("HelskjermVindu"), QStringLiteral("Hoyde"),
                                        QStringLiteral("7200")};
inline const Innstilling HelskjermSplitter1{QStringLiteral("HelskjermVindu"), QStringLiteral("Splitter1"),
                                            QStringLiteral("200")};
inline const Innstilling HelskjermSplitter2{QStringLiteral("HelskjermVindu"), QStringLiteral("Splitter2"),
                                            QStringLiteral("80")};
inline const Innstilling HelskjermSplitter3{QStringLiteral("HelskjermVindu"), QStringLiteral("Splitter3"),
                                            QStringLiteral("80")};
inline const Innstilling HelskjermVisListe{QStringLiteral("HelskjermVindu"), QStringLiteral("VisListe"),
                                           QStringLiteral("False")};
inline const Innstilling HelskjermRamme{QStringLiteral("HelskjermVindu"), QStringLiteral("Ramme"),
                                        QStringLiteral("False")};
inline const Innstilling HelskjermVisFilnavn{QStringLiteral("HelskjermVindu"), QStringLiteral("VisFilnavn"),
                                             QStringLiteral("False")};
inline const Innstilling HelskjermEffektOn{QStringLiteral("HelskjermVindu"), QStringLiteral("EffektOn"),
                                           QStringLiteral("False")};
inline const Innstilling HelskjermEffektNr{QStringLiteral("HelskjermVindu"), QStringLiteral("EffektNr"),
                                           QStringLiteral("0")};
inline const Innstilling HelskjermEffektStep{QStringLiteral("HelskjermVindu"), QStringLiteral("EffektStep"),
                                             QStringLiteral("20")};
inline const Innstilling HelskjermTimerTid{QStringLiteral("HelskjermVindu"), QStringLiteral("TimerTid"),
                                           QStringLiteral("2")};
inline const Innstilling HelskjermTimerForfra{QStringLiteral("HelskjermVindu"), QStringLiteral("TimerForfra"),
                                              QStringLiteral("0")};
inline const Innstilling HelskjermAutoRoter{QStringLiteral("HelskjermVindu"), QStringLiteral("AutoRoter"),
                                            QStringLiteral("True")};
Innstilling HelskjermAktivUtvKatalog();
// VisIkonerVindu: the icon viewer's rectangle in twips (the place only for the first viewer).
inline const Innstilling IkonerVenstre{QStringLiteral("VisIkonerVindu"), QStringLiteral("Venstre"),
                                       QStringLiteral("0")};
inline const Innstilling IkonerTopp{QStringLiteral("VisIkonerVindu"), QStringLiteral("Topp"),
                                    QStringLiteral("0")};
inline const Innstilling IkonerBredde{QStringLiteral("VisIkonerVindu"), QStringLiteral("Bredde"),
                                      QStringLiteral("9600")};
inline const Innstilling IkonerHoyde{QStringLiteral("VisIkonerVindu"), QStringLiteral("Hoyde"),
                                     QStringLiteral("7200")};
// FilmVindu: the media player's rectangle in twips, its two ticks, the width of its list in
// pixels at the last close (0: hidden) and when shown again, and its volume in percent (no
// default here: the wave volume at the player's load).
inline const Innstilling FilmVenstre{QStringLiteral("FilmVindu"), QStringLiteral("Venstre"),
                                     QStringLiteral("0")};
inline const Innstilling FilmTopp{QStringLiteral("FilmVindu"), QStringLiteral("Topp"), QStringLiteral("0")};
inline const Innstilling FilmBredde{QStringLiteral("FilmVindu"), QStringLiteral("Bredde"),
                                    QStringLiteral("9600")};
inline const Innstilling FilmHoyde{QStringLiteral("FilmVindu"), QStringLiteral("Hoyde"),
                                   QStringLiteral("7200")};
inline const Innstilling AutoLukk{QStringLiteral("FilmVindu"), QStringLiteral("AutoLukk"),
                                  QStringLiteral("False")};
inline const Innstilling StrekkFilm{QStringLiteral("FilmVindu"), QStringLiteral("StrekkFilm"),
                                    QStringLiteral("False")};
inline const Innstilling VisListe{QStringLiteral("FilmVindu"), QStringLiteral("VisListe"),
                                  QStringLiteral("385")};
inline const Innstilling FilmSplitter{QStringLiteral("FilmVindu"), QStringLiteral("Splitter"),
                                      QStringLiteral("385")};
inline const Innstilling Lydstyrke{QStringLiteral("FilmVindu"), QStringLiteral("Lydstyrke"), QString()};
// Utvalg: the play-list manager's last folder; the default is the folder of all lists.
Innstilling AktivSpillelisteMappe();
// VisningVindu: the preview window's rectangle in twips.
inline const Innstilling VisningVenstre{QStringLiteral("VisningVindu"), QStringLiteral("Venstre"),
                                        QStringLiteral("0")};
inline const Innstilling VisningTopp{QStringLiteral("VisningVindu"), QStringLiteral("Topp"), QStringLiteral("0")};
inline const Innstilling VisningBredde{QStringLiteral("VisningVindu"), QStringLiteral("Bredde"),
                                       QStringLiteral("3000")};
inline const Innstilling VisningHoyde{QStringLiteral("VisningVindu"), QStringLiteral("Hoyde"),
                                      QStringLiteral("2130")};
// OversiktVindu: the list folder the overview's image-list panel showed last; the default is the
// folder of all lists.
Innstilling OversiktAktivUtvKatalog();
// SammenlignVindu: the comparison window's rectangle in twips and its three toggles.
inline const Innstilling SammenlignVenstre{QStringLiteral("SammenlignVindu"), QStringLiteral("Venstre"),
                                           QStringLiteral("0")};
inline const Innstilling SammenlignTopp{QStringLiteral("SammenlignVindu"), QStringLiteral("Topp"),
                                        QStringLiteral("0")};
inline const Innstilling SammenlignBredde{QStringLiteral("SammenlignVindu"), QStringLiteral("Bredde"),
                                          QStringLiteral("9600")};
inline const Innstilling SammenlignHoyde{QStringLiteral("SammenlignVindu"), QStringLiteral("Hoyde"),
                                         QStringLiteral("7200")};
inline const Innstilling SammenlignKrympBildet{QStringLiteral("SammenlignVindu"),
                                               QStringLiteral("KrympBildet"), QStringLiteral("True")};
inline const Innstilling SammenlignShowCheckBox{QStringLiteral("SammenlignVindu"),
                                                QStringLiteral("ShowCheckBox"), QStringLiteral("True")};
inline const Innstilling SammenlignAutoRoter{QStringLiteral("SammenlignVindu"), QStringLiteral("AutoRoter"),
                                             QStringLiteral("True")};

// MerknadSok: the note search's search texts, keys "1" to "n" without gaps, oldest first.
Innstilling MerknadSok(int n);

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
