/*
 * Carries the editor's work on table files, from whole groups down to single entries. Each
 * function opens its file by path, changes it through qz::IniDatei and saves it, so nothing is
 * shared between calls but the files themselves. A group travels from its section into a
 * TNachschlagegruppe, is edited there as a grid, and goes back with Gruppe_Speichern. New files
 * made from a template are put together line by line instead, which depends on the key order that
 * saving a new group produces.
 */
#include "lookup/nachschlagedateien.h"

#include "core/qzexception.h"
#include "lookup/inidatei.h"
#include "lookup/nachschlagetabellen.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

const QString kTabelle = QStringLiteral("Tabelle");
const QString kMerkerAbschnitt = QStringLiteral("Zuletzt_geöffnet");

QString gruppenabschnitt(const QString &gruppe)
{
    return QStringLiteral("Gruppe_") + gruppe;
}

// The cells of a row value as the editor reads it: a value of at most one
// character is empty; from the second character on each "|" starts the
// next cell.
QStringList zellen_der_zeile(const QString &wert)
{
    // "|a|b" gives "a" and "b", and "||" gives two empty cells. The first character is dropped
    // whatever it is.
    if (wert.size() <= 1)
        return {};
    return wert.mid(1).split(QLatin1Char('|'));
}

QString zeilenwert(const QStringList &zellen)
{
    // The reverse of zellen_der_zeile: "a" and "b" become "|a|b". Without columns the value is
    // empty.
    QString wert;
    for (const QString &z : zellen)
        wert += QLatin1Char('|') + z;
    return wert;
}

} // namespace

void TNachschlagegruppe::Dimensionieren(int spalten, int zeilen)
{
    // From here on m_zellen holds m_zeilen rows of m_spalten texts each, which Einfuegen and
    // Loeschen maintain and the direct accesses rely on. The rows are resized first so that new
    // ones also get their columns. The label counts are not adjusted.
    m_spalten = std::max(0, spalten);
    m_zeilen = std::max(0, zeilen);
    m_zellen.resize(m_zeilen);
    for (QStringList &z : m_zellen)
        z.resize(m_spalten);
}

QString TNachschlagegruppe::Zelle(int spalte, int zeile) const
{
    // Outside the grid the answer is an empty text, and Setze_Zelle ignores such a cell, so
    // callers may pass any index.
    if (spalte < 0 || spalte >= m_spalten || zeile < 0 || zeile >= m_zeilen)
        return QString();
    return m_zellen[zeile][spalte];
}

void TNachschlagegruppe::Setze_Zelle(int spalte, int zeile, const QString &text)
{
    if (spalte >= 0 && spalte < m_spalten && zeile >= 0 && zeile < m_zeilen)
        m_zellen[zeile][spalte] = text;
}

void TNachschlagegruppe::Daten_Leeren()
{
    // The label counts serve as start indexes and must not be negative; Gruppe_Einlesen clamps
    // them for that reason. In a 3 x 3 grid with one label row and one label column, four cells
    // are emptied.
    for (int z = FixedZeilen; z < m_zeilen; ++z)
        for (int s = FixedSpalten; s < m_spalten; ++s)
            m_zellen[z][s].clear();
}

void TNachschlagegruppe::Einfuegen(TRasterachse achse, int index)
{
    if (achse == TRasterachse::Zeile) {
        // The label counts stay as they are, so a row inserted at 0 into a grid with one label row
        // becomes the label row and pushes the old one into the data.
        index = std::clamp(index, 0, m_zeilen);
        m_zellen.insert(index, QStringList(m_spalten));
        ++m_zeilen;
    } else {
        index = std::clamp(index, 0, m_spalten);
        // Without rows only the count grows; rows inserted later take their width from it.
        for (QStringList &z : m_zellen)
            z.insert(index, QString());
        ++m_spalten;
    }
}

void TNachschlagegruppe::Loeschen(TRasterachse achse, int index)
{
    // Unlike Einfuegen, which clamps, an index outside the grid leaves everything unchanged.
    if (index < 0 || index >= Anzahl(achse))
        return;
    if (achse == TRasterachse::Zeile) {
        m_zellen.removeAt(index);
        --m_zeilen;
    } else {
        for (QStringList &z : m_zellen)
            z.removeAt(index);
        --m_spalten;
    }
}

bool TNachschlagegruppe::Hat_Text(TRasterachse achse, int index) const
{
    // The loop runs across the other axis: a row is searched over its columns, a column over its
    // rows. An index outside the grid gives false, as Zelle returns empty texts there.
    const int andere = achse == TRasterachse::Zeile ? m_spalten : m_zeilen;
    for (int i = 0; i < andere; ++i)
        if (!(achse == TRasterachse::Zeile ? Zelle(i, index) : Zelle(index, i)).isEmpty())
            return true;
    return false;
}

QList<TQuelleneintrag> Liste_alle_Quellen(const QString &aPfad, const QString &aTabellenart)
{
    QList<TQuelleneintrag> liste;
    for (const QString &datei : Dateien_der_Tabellenart(aPfad, aTabellenart)) {
        const QString quelle = Quelle_der_Datei(Pfad_im_Ordner(aPfad, datei));
        // Null marks a file without a source line, so the test is isNull and not isEmpty.
        if (!quelle.isNull())
            liste << TQuelleneintrag {quelle, datei};
    }
    return liste;
}

TNachschlagegruppe Gruppe_Einlesen(const QString &aDatei, const QString &aGruppe, bool *standard)
{
    // A missing file or group raises nothing here: the defaults then give an empty grid of 10 x 10
    // with the title "Titel leer".
    const qz::IniDatei ini(aDatei);
    if (standard)
        *standard = ini.Lese_Bool(kTabelle, QStringLiteral("Update"), false);
    const QString abschnitt = gruppenabschnitt(aGruppe);
    TNachschlagegruppe g;
    g.Titelzeile = ini.Lese_Text(abschnitt, QStringLiteral("Titelzeile"), QStringLiteral("Titel leer"));
    // the file's dimensions are believed only as far as the readers go
    const int spalten = std::max(0, ini.Lese_Zahl(abschnitt, QStringLiteral("DimSpalten"), 10));
    const int zeilen = std::max(0, ini.Lese_Zahl(abschnitt, QStringLiteral("DimZeilen"), 10));
    // Must come before Dimensionieren, which would already allocate the cells.
    Pruefe_Gruppengroesse(spalten, zeilen, aGruppe, aDatei);
    g.Dimensionieren(spalten, zeilen);
    // Clamped against the final dimensions: 5 label columns in a grid of 3 become 3.
    g.FixedSpalten = std::clamp(ini.Lese_Zahl(abschnitt, QStringLiteral("DimFixedSpalten"), 1), 0, g.Spalten());
    g.FixedZeilen = std::clamp(ini.Lese_Zahl(abschnitt, QStringLiteral("DimFixedZeilen"), 1), 0, g.Zeilen());
    // Read once as a table, since each Lese_Text would search the lines again for every row. Rows
    // without a key stay empty.
    const QHash<QString, QString> werte = ini.Abschnitt_Werte(abschnitt);
    for (int r = 0; r < g.Zeilen(); ++r) {
        const QStringList zellen = zellen_der_zeile(werte.value(QString::number(r)));
        for (int s = 0; s < zellen.size() && s < g.Spalten(); ++s)
            g.Setze_Zelle(s, r, zellen[s]);
    }
    // Lower case, because Abschnitt_Werte lowers its key names.
    const QString erl = werte.value(QStringLiteral("erläuterungen"));
    if (!erl.isEmpty()) {
        g.Erlaeuterungen = erl.split(QLatin1Char('|'));
        // The closing "|" leaves an empty last part: "a|b|" splits into "a", "b" and "", of which
        // the first two are kept.
        if (g.Erlaeuterungen.last().isEmpty())
            g.Erlaeuterungen.removeLast();
    }
    return g;
}

void Gruppe_Speichern(const QString &aDatei, const QString &aTabellenart, const QString &aQuelle, bool aStandard,
                      const QString &aGruppe, const TNachschlagegruppe &aInhalt)
{
    // Starts from the file's present lines, so its other groups are written back unchanged.
    qz::IniDatei ini(aDatei);
    ini.Schreibe_Text(kTabelle, QStringLiteral("Tabellenart"), aTabellenart);
    ini.Schreibe_Text(kTabelle, QStringLiteral("Quelle"), aQuelle);
    ini.Schreibe_Text(kTabelle, QStringLiteral("Update"), aStandard ? QStringLiteral("1") : QStringLiteral("0"));
    const QString abschnitt = gruppenabschnitt(aGruppe);
    ini.Schreibe_Text(abschnitt, QStringLiteral("Titelzeile"), aInhalt.Titelzeile);
    // In a new section the dimension keys thus come before the rows, as Neue_Quelle_Anlegen needs
    // them when the file serves as a template.
    ini.Schreibe_Zahl(abschnitt, QStringLiteral("DimSpalten"), aInhalt.Spalten());
    ini.Schreibe_Zahl(abschnitt, QStringLiteral("DimZeilen"), aInhalt.Zeilen());
    ini.Schreibe_Zahl(abschnitt, QStringLiteral("DimFixedSpalten"), aInhalt.FixedSpalten);
    ini.Schreibe_Zahl(abschnitt, QStringLiteral("DimFixedZeilen"), aInhalt.FixedZeilen);
    for (int r = 0; r < aInhalt.Zeilen(); ++r) {
        QStringList zellen;
        for (int s = 0; s < aInhalt.Spalten(); ++s)
            zellen << aInhalt.Zelle(s, r);
        ini.Schreibe_Text(abschnitt, QString::number(r), zeilenwert(zellen));
    }
    QString erl;
    for (const QString &zeile : aInhalt.Erlaeuterungen)
        erl += zeile + QLatin1Char('|');
    // the explanations follow the rows, also when rows were added
    ini.Loesche_Schluessel(abschnitt, QStringLiteral("Erläuterungen"));
    ini.Schreibe_Text(abschnitt, QStringLiteral("Erläuterungen"), erl);
    ini.Speichern();
}

TNachschlagegruppe Gruppenstruktur(const QString &aDatei, const QString &aGruppe)
{
    // Title, dimensions and label cells are what remains after the next two steps.
    TNachschlagegruppe g = Gruppe_Einlesen(aDatei, aGruppe);
    g.Daten_Leeren();
    g.Erlaeuterungen.clear();
    return g;
}

QString Neue_Quelle_Anlegen(const QString &aPfad, const QString &aTabellenart, const QString &aQuelle,
                            const QString &aVorlagedatei)
{
    QString pfad;
    // Gaps are filled: with files 1 and 3 present, the new one gets number 2.
    for (int n = 1;; ++n) {
        pfad = Pfad_im_Ordner(aPfad, aTabellenart + QLatin1Char('_') + QString::number(n));
        if (!QFileInfo::exists(pfad))
            break;
    }
    QStringList zeilen {QStringLiteral("[Tabelle]"), QStringLiteral("Tabellenart=") + aTabellenart,
                        QStringLiteral("Quelle=") + aQuelle, QStringLiteral("Update=0")};
    // Lines that match no prefix and have no row number as key are dropped. That removes the
    // template's own "[Tabelle]" head with its kind, source and flag, which were already written
    // anew above.
    if (!aVorlagedatei.isEmpty()) {
        // line by line; the copy relies on each group's Dim keys preceding
        // its row keys
        static const char *const kopieren[] = {"[Gruppe_",         "Titelzeile=",     "DimSpalten=",   "DimZeilen=",
                                               "DimFixedSpalten=", "DimFixedZeilen=", "Erläuterungen="};
        // These hold the values of the group being copied and are overwritten as the next group's
        // lines pass.
        int dimZeilen = 0, fixedSpalten = 0, fixedZeilen = 0;
        auto zahl_nach = [](const QString &zeile) { return zeile.mid(zeile.indexOf(QLatin1Char('=')) + 1).toInt(); };
        for (const QString &zeile : qz::IniDatei::Lese_Zeilen(aVorlagedatei)) {
            // The prefixes are matched with regard to case. fromUtf8 is needed for the umlaut in
            // "Erläuterungen=".
            const bool wieSie = zeile.isEmpty() || std::any_of(std::begin(kopieren), std::end(kopieren), [&](auto p) {
                                    return zeile.startsWith(QString::fromUtf8(p));
                                });
            if (wieSie) {
                if (zeile.startsWith(QLatin1String("DimZeilen=")))
                    dimZeilen = zahl_nach(zeile);
                else if (zeile.startsWith(QLatin1String("DimFixedSpalten=")))
                    fixedSpalten = zahl_nach(zeile);
                else if (zeile.startsWith(QLatin1String("DimFixedZeilen=")))
                    fixedZeilen = zahl_nach(zeile);
                zeilen << zeile;
                continue;
            }
            const int gl = zeile.indexOf(QLatin1Char('='));
            bool ok = false;
            const int r = gl > 0 ? zeile.left(gl).toInt(&ok) : -1;
            // Comparing the text again admits only the plain form of a number: "007" converts to 7
            // but is no row key. Rows at or beyond DimZeilen are left behind.
            if (!ok || r < 0 || r >= dimZeilen || zeile.left(gl) != QString::number(r))
                continue;
            QStringList zellen = zellen_der_zeile(zeile.mid(gl + 1));
            // With one label row and one label column, "0=||A|B" stays whole, while "1=|x|5|6"
            // becomes "1=|x||": the cells are emptied but their count is kept.
            if (r >= fixedZeilen)
                for (int s = fixedSpalten; s < zellen.size(); ++s)
                    zellen[s].clear();
            zeilen << QString::number(r) + QLatin1Char('=') + zeilenwert(zellen);
        }
    }
    qz::IniDatei::Schreibe_Zeilen(pfad, zeilen);
    return pfad;
}

bool Ist_Standardtabelle(const QString &aDatei)
{
    // A missing file, section or key counts as no standard table.
    return qz::IniDatei(aDatei).Lese_Bool(kTabelle, QStringLiteral("Update"), false);
}

int Gruppe_Loeschen(const QString &aDatei, const QString &aGruppe)
{
    qz::IniDatei ini(aDatei);
    ini.Loesche_Abschnitt(gruppenabschnitt(aGruppe));
    // Must be saved before the count, because Gruppen_der_Datei reads the file and not ini.
    ini.Speichern();
    const int rest = Gruppen_der_Datei(aDatei).size();
    if (rest == 0 && !QFile::remove(aDatei))
        throw qz::Exception(QStringLiteral("Die Datei '%1' kann nicht gelöscht werden.").arg(aDatei));
    return rest;
}

void Quelle_Umbenennen(const QString &aDatei, const QString &aNeueQuelle)
{
    qz::IniDatei ini(aDatei);
    ini.Schreibe_Text(kTabelle, QStringLiteral("Quelle"), aNeueQuelle);
    ini.Speichern();
}

void Lese_Merker(const QString &aPfad, const QString &aTabellenart, QString &aQuelle, QString &aGruppe)
{
    // Without such a file both outputs become empty.
    const qz::IniDatei ini(Pfad_im_Ordner(aPfad, QStringLiteral("Merker_") + aTabellenart));
    aQuelle = ini.Lese_Text(kMerkerAbschnitt, QStringLiteral("Quelle"));
    aGruppe = ini.Lese_Text(kMerkerAbschnitt, QStringLiteral("Gruppe"));
}

void Schreibe_Merker(const QString &aPfad, const QString &aTabellenart, const QString &aQuelle, const QString &aGruppe)
{
    // An incomplete selection leaves the remembered one in place.
    if (aTabellenart.isEmpty() || aQuelle.isEmpty() || aGruppe.isEmpty())
        return;
    qz::IniDatei ini(Pfad_im_Ordner(aPfad, QStringLiteral("Merker_") + aTabellenart));
    ini.Schreibe_Text(kMerkerAbschnitt, QStringLiteral("Quelle"), aQuelle);
    ini.Schreibe_Text(kMerkerAbschnitt, QStringLiteral("Gruppe"), aGruppe);
    ini.Speichern();
}
