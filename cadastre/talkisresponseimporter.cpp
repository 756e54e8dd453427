/*
 * Carries the parts of a cadastre answer chosen by the clerk into the datasets of the open
 * contract. Control runs downwards: the land-register entries are put in order, each is looked up
 * and its ID handed to its parcels, and for agricultural land each posted parcel hands its ID to
 * its uses. The address is written by a call of its own. Notes on what was cut, replaced, updated
 * or left out gather in m_hinweise, which grows over all calls on one importer. The contract
 * session and the settings are held by reference and must outlive it.
 */
#include "cadastre/talkisresponseimporter.h"

#include "cadastre/alkislog.h"
#include "cadastre/talkiseinstellungen.h"
#include "cadastre/tdatenmenge_offen.h"
#include "cadastre/tgrundbuchlist.h"
#include "core/db_utils.h"
#include "core/dienste.h"
#include "core/qzexception.h"
#include "core/ungenutzte_spalten.h"
#include "core/zeichensatzpruefung.h"
#include "lookup/kreuzinterpolation.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "platform/data/rowkeeper.h"

#include <QSet>

namespace {

using qz::data::DataSet;
using qz::data::Field;

Field &feld(DataSet &ds, const char *name)
{
    return ds.fieldByName(QString::fromLatin1(name));
}

// An empty value leaves the column as it is (a parcel edited again keeps
// what the clerk typed where the answer brings nothing).
void text(DataSet &ds, const char *name, const QString &wert)
{
    if (!wert.isEmpty())
        feld(ds, name).setAsString(wert);
}

// Runs a step; its failure goes to the log and on with the step's prefix.
template <class Schritt>
void schritt(const char *vorsatz, Schritt &&arbeit)
{
    // Steps nest: uses run inside the parcel step, and that inside the entry step when a list is
    // imported. A std::exception leaving an inner step gets the outer prefix in front, so the
    // final text reads from the whole down to the cause.
    try {
        arbeit();
    } catch (const std::exception &e) {
        const QString meldung = qz::Meldung_Von(e);
        qz::cadastre::Log_Fehler(meldung);
        throw qz::Exception(QString::fromUtf8(vorsatz) + meldung);
    }
}

} // namespace

TAlkisResponseImporter::TAlkisResponseImporter(qz::Vertragssitzung &Vertrag, const TAlkisEinstellungen &Einstellungen)
    : m_vertrag(Vertrag)
    , m_einstellungen(Einstellungen)
{ }

int TAlkisResponseImporter::Nachkommastellen(const TAlkisEinstellungen &Einstellungen)
{
    // Blanks around the number are allowed: " 3 " gives 3. An empty setting, "2,5", "-1" and "10"
    // all raise. The range 0 to 9 also makes the later cast to qint8 lossless.
    bool ok = false;
    const int n = Einstellungen.KOORD_RUNDUNG.trimmed().toInt(&ok);
    if (!ok || n < 0 || n > 9)
        throw qz::Exception(QStringLiteral("Die Rundung der Koordinaten hat einen falschen Wert. Erwartet wird ein "
                                           "Zahlwert.\r\nBitte überprüfen Sie Ihre Einstellungen!"));
    return n;
}

void TAlkisResponseImporter::Importiere_Adresse(const TAdresse *Adresse)
{
    if (!Adresse)
        return;
    schritt("Adresse kann nicht gespeichert werden: \r\n", [&] {
        qz::data::Query &v = m_vertrag.Vertragsdaten();
        // the address is one: the answer's replaces the contract's whole, a
        // part the answer leaves empty included (a street of the answer
        // with the house number of another street would be no address)
        const std::pair<const char *, const QString *> spalten[] = {
            {"GR_POSTLEITZAHL", &Adresse->Postleitzahl},
            {"GR_ORTSNAME", &Adresse->Ort},
            {"GR_STRASSE", &Adresse->Strasse},
            {"GR_HAUSNUMMER", &Adresse->Hausnummer},
        };
        // each part must fit its column whole, else the address stays
        for (const auto &[spalte, wert] : spalten) {
            // This loop goes through all four parts before the first field is edited, so a part
            // refused here leaves no half-written address behind.
            if (const QString zeichen = qz::Zeichensatzpruefung::Fremdes_Zeichen(*wert); !zeichen.isEmpty())
                throw qz::Exception(QStringLiteral("Der Teil \"%1\" der Adresse enthält das Zeichen \"%2\", das die "
                                                   "Datenbank nicht speichern kann; die Adresse des Vertrags bleibt, "
                                                   "wie sie ist.")
                                        .arg(wert->trimmed(), zeichen));
            const int breite = feld(v, spalte).size();
            // The width is compared without outer blanks, as the value is stored later; a column
            // size of 0 or less counts as unlimited.
            if (breite > 0 && wert->trimmed().size() > breite)
                throw qz::Exception(QStringLiteral("Der Teil \"%1\" der Adresse ist länger als die %2 Zeichen des "
                                                   "Feldes %3; die Adresse des Vertrags bleibt, wie sie ist.")
                                        .arg(wert->trimmed())
                                        .arg(breite)
                                        .arg(QString::fromLatin1(spalte)));
        }
        // The parts come in the order of spalten. "12345", "Musterstadt", "Hauptstraße", "5"
        // become "Hauptstraße 5, 12345 Musterstadt"; if one half is empty, the other stands alone
        // without a comma.
        const auto adresse = [](const QStringList &t) {
            const QString strasse = (t[2] + QLatin1Char(' ') + t[3]).trimmed();
            const QString ort = (t[0] + QLatin1Char(' ') + t[1]).trimmed();
            return strasse.isEmpty() || ort.isEmpty() ? strasse + ort : strasse + QStringLiteral(", ") + ort;
        };
        // The old values are read before editing starts, because the note below needs them after
        // the fields are overwritten.
        QStringList alt, neu;
        for (const auto &[spalte, wert] : spalten) {
            alt << feld(v, spalte).asString().trimmed();
            neu << wert->trimmed();
        }
        Edit_DataSet(v);
        for (const auto &[spalte, wert] : spalten) {
            if (wert->trimmed().isEmpty())
                feld(v, spalte).clear();
            else
                feld(v, spalte).setAsString(wert->trimmed());
        }
        Post_DataSet(v);
        // Filling an address that was empty before loses nothing and is not noted; nor is
        // rewriting the same values.
        if (alt != neu && !adresse(alt).isEmpty())
            m_hinweise << QStringLiteral("Adresse: \"%1\" wurde durch \"%2\" ersetzt.").arg(adresse(alt), adresse(neu));
    });
}

std::vector<TGrundbuch *> TAlkisResponseImporter::Gruppiere_nach_Bezirk(const std::vector<TGrundbuch *> &Grundbuecher)
{
    // Each entry not yet taken opens its district and pulls the later ones of that district
    // forward, keeping their order. Districts A, B, A, C give entries 1, 3, 2, 4. The result holds
    // the same pointers without owning them, and none of them may be null.
    std::vector<TGrundbuch *> ergebnis;
    std::vector<bool> genommen(Grundbuecher.size(), false);
    for (size_t i = 0; i < Grundbuecher.size(); ++i) {
        if (genommen[i])
            continue;
        const QString bezirk = Grundbuecher[i]->Grundbuchbezirk;
        for (size_t j = i; j < Grundbuecher.size(); ++j) {
            if (genommen[j] || Grundbuecher[j]->Grundbuchbezirk != bezirk)
                continue;
            genommen[j] = true;
            ergebnis.push_back(Grundbuecher[j]);
        }
    }
    return ergebnis;
}

void TAlkisResponseImporter::Importiere_Grundbuecher(TGrundbuchList *Grundbuecher)
{
    if (Grundbuecher)
        Importiere_Grundbuecher(Grundbuecher->Eintraege());
}

void TAlkisResponseImporter::Importiere_Grundbuecher(const std::vector<TGrundbuch *> &Grundbuecher)
{
    if (Grundbuecher.empty())
        return;
    schritt("Grundbucheinträge konnten nicht gespeichert werden: \r\n", [&] {
        const std::vector<TGrundbuch *> folge =
            m_einstellungen.LFNR_IGNORIEREN ? Gruppiere_nach_Bezirk(Grundbuecher) : Grundbuecher;
        // each entry is looked up after the ones before were appended, so
        // entries equal in every compared value share one row
        for (TGrundbuch *g : folge)
            Importiere_Grundbuch(*g);
    });
}

void TAlkisResponseImporter::Importiere_Grundbuch(TGrundbuch &Grundbuch)
{
    // This changes the caller's entry, not a copy. Exactly one trailing blank goes: "123 " becomes
    // "123", while of two blanks one remains.
    if (m_einstellungen.APPEND_SPACE_GRUNDBUCHBLATT && Grundbuch.Blatt.endsWith(QLatin1Char(' ')))
        Grundbuch.Blatt.chop(1);
    const bool mitLfdNr = !Grundbuch.LaufendeNummer.isEmpty() && !m_einstellungen.LFNR_IGNORIEREN;
    int id = -1;
    // Every value is paired with a flag that is false when it is empty, so a missing Band or Blatt
    // is marked as not given. id starts at -1, and parcels imported with -1 get no ID_GRUNDBUCH
    // written.
    m_vertrag.Find_Grundbuch(id, Grundbuch.Grundbuchbezirk, !Grundbuch.Grundbuchbezirk.isEmpty(), Grundbuch.Band,
                             !Grundbuch.Band.isEmpty(), Grundbuch.Blatt, !Grundbuch.Blatt.isEmpty(),
                             Grundbuch.LaufendeNummer, mitLfdNr);
    Importiere_Flurstuecke(Grundbuch.Flurstuecke, id);
}

void TAlkisResponseImporter::Text(DataSet &Menge, const char *Spalte, const QString &Wert, const QString &Kennung)
{
    // With a column of 5 characters, "Ackerland" is noted with its full text and stored as
    // "Acker". A size of 0 or less means no limit, and an empty value leaves the column untouched.
    const int breite = feld(Menge, Spalte).size();
    if (breite > 0 && Wert.size() > breite)
        m_hinweise << QStringLiteral("%1: der Text \"%2\" ist länger als die %3 Zeichen der Spalte %4 und wurde "
                                     "gekürzt übernommen.")
                          .arg(Kennung, Wert)
                          .arg(breite)
                          .arg(QString::fromLatin1(Spalte));
    // (cut here, named above: the column refuses a longer text itself)
    text(Menge, Spalte, breite > 0 ? Wert.left(breite) : Wert);
}

namespace {

QString kennung(const TFlurstueck &f)
{
    QString nummer = f.Zaehler;
    if (!f.Nenner.isEmpty())
        nummer += QLatin1Char('/') + f.Nenner;
    return QStringLiteral("Flurstück %1, Flur %2, %3").arg(f.Gemarkung, f.Flur, nummer);
}

// The text as its column keeps it.
QString gekuerzt(DataSet &ds, const char *spalte, const QString &wert)
{
    // Lookups must compare with the cut text: a value stored shortened would otherwise not match
    // its longer original at the next import, and a second row would be appended.
    const int breite = feld(ds, spalte).size();
    return breite > 0 ? wert.left(breite) : wert;
}

} // namespace

void TAlkisResponseImporter::Importiere_Flurstuecke(const TFlurstueckList &Flurstuecke, int ID_Grundbuch)
{
    schritt("Flurstücke konnten nicht gespeichert werden: \r\n", [&] {
        // Read before any row is touched, so a bad rounding setting stops the step without having
        // changed a parcel.
        const int stellen = Nachkommastellen(m_einstellungen);
        // agricultural land keeps the uses, the other types the parcel's
        // own use, map and soil fields (the save empties the others)
        const bool landwirtschaft =
            qz::ungenutzt::Nutzt_Landwirtschaft(feld(m_vertrag.Vertragsdaten(), "ART").asInteger());
        qz::data::Query &fs = m_vertrag.Flurstuecke();
        const TDatenmenge_Offen offen(fs);
        for (int i = 0; i < Flurstuecke.Count(); ++i) {
            const TFlurstueck &f = *Flurstuecke.Items(i);
            const QString wer = kennung(f);
            // the parcel the contract holds already is edited
            int grundbuchVorhanden = -1;
            // The key is district, Flur, numerator and denominator, each as its column would hold
            // it. The result -1 means not held yet; otherwise grundbuchVorhanden names the
            // land-register row to search under.
            const int vorhanden = m_vertrag.Flurstueck_Schluessel(
                gekuerzt(fs, "GEMARKUNG", f.Gemarkung), gekuerzt(fs, "FLUR", f.Flur),
                gekuerzt(fs, "FLURSTUCK_1", f.Zaehler), gekuerzt(fs, "FLURSTUCK_2", f.Nenner), grundbuchVorhanden);
            if (vorhanden != -1) {
                Post_DataSet(fs);
                // The parcel may hang under another land-register row than the current one. If it
                // is not found at first, the Grundbuch dataset is moved to the parcel's own row
                // and the search repeated; a second miss raises instead of adding the parcel
                // twice.
                if (!fs.locate(QStringLiteral("ID"), vorhanden)) {
                    m_vertrag.Grundbuch().locate(QStringLiteral("ID"), grundbuchVorhanden);
                    if (!fs.locate(QStringLiteral("ID"), vorhanden))
                        throw qz::Exception(wer + QStringLiteral(" wurde im Vertrag nicht wiedergefunden."));
                }
                Edit_DataSet(fs);
                m_hinweise << wer + QStringLiteral(": war im Vertrag schon erfasst und wurde aktualisiert.");
            } else {
                fs.append();
                Edit_DataSet(fs);
            }
            // The link is written explicitly, since the search above may have left the Grundbuch
            // dataset on another row. A parcel that belonged to another entry moves to this one.
            if (ID_Grundbuch != -1)
                feld(fs, "ID_GRUNDBUCH").setAsInteger(ID_Grundbuch);
            Text(fs, "FLUR", f.Flur, wer);
            feld(fs, "FLAECHE").setAsFloat(f.Flaeche);
            // A part area of 0 leaves the column as it is, whereas the full area above is written
            // even when it is 0.
            if (f.Teilflaeche > 0)
                feld(fs, "TEILFLAECHE").setAsFloat(f.Teilflaeche);
            // Both coordinates are rounded to the configured decimals: with 2, 3456789.127 is
            // stored as 3456789.13.
            feld(fs, "GK_R").setAsFloat(Runde_Stellen(static_cast<qint8>(stellen), f.Rechtswert));
            feld(fs, "GK_H").setAsFloat(Runde_Stellen(static_cast<qint8>(stellen), f.Hochwert));
            Text(fs, "GEMARKUNG", f.Gemarkung, wer);
            Text(fs, "GEMARKUNGSSCHLUESSEL", f.Gemarkungsschluessel, wer);
            Text(fs, "FLURSTUCK_1", f.Zaehler, wer);
            Text(fs, "FLURSTUCK_2", f.Nenner, wer);
            if (landwirtschaft) {
                QStringList weg;
                const std::pair<const char *, const QString *> felder[] = {{"Nutzung", &f.Nutzung},
                                                                           {"Bodenschätzung", &f.Bodenschaetzung},
                                                                           {"Katasterkarte", &f.Katasterkarte}};
                for (const auto &[name, wert] : felder)
                    if (!wert->trimmed().isEmpty())
                        weg << QString::fromUtf8(name);
                if (!weg.isEmpty())
                    m_hinweise << QStringLiteral("%1: %2 des Flurstücks nicht übernommen; Land- und "
                                                 "forstwirtschaftliche Flächen führen die Nutzungen einzeln.")
                                      .arg(wer, weg.join(QStringLiteral(", ")));
            } else {
                Text(fs, "NUTZUNG", f.Nutzung, wer);
                Text(fs, "BODENSCHAETZUNG", f.Bodenschaetzung, wer);
                Text(fs, "KATASTERKARTE", f.Katasterkarte, wer);
            }
            Text(fs, "HINWEISE", f.Hinweis, wer);
            Text(fs, "LAGE", f.Lagebezeichnung, wer);
            // Goes through text and not Text, so the geometry is neither cut nor noted here; a
            // shortened geometry would be a different value.
            text(fs, "GEOMETRIE", f.PositionTag);
            // The ID is taken while the cursor stands on this row, so it must exist before the
            // post; the uses are linked by it.
            const int id = feld(fs, "ID").asInteger();
            Post_DataSet(fs);
            if (landwirtschaft)
                Importiere_Nutzungen(f.Nutzungen, id);
            else if (f.Nutzungen.Count() > 0)
                m_hinweise << QStringLiteral("%1: %2 Nutzung(en) nicht übernommen; die Objektart des Vertrags führt "
                                             "keine Nutzungen.")
                                  .arg(wer)
                                  .arg(f.Nutzungen.Count());
            // a typed procedure area stays unless the answer brings one
            if (!f.Verfahrensgebiet.isEmpty()) {
                // Parcels share the one Land dataset, so if several bring a procedure area, the
                // last one stays.
                qz::data::Query &land = m_vertrag.Land();
                Edit_DataSet(land);
                feld(land, "VERFAHRENSGEBIET").setAsString(f.Verfahrensgebiet);
                Post_DataSet(land);
            }
        }
    });
}

void TAlkisResponseImporter::Importiere_Nutzungen(const TNutzungenList &Nutzungen, int ID_Flurstueck)
{
    schritt("Nutzungen konnten nicht gespeichert werden: \r\n", [&] {
        qz::data::Query &n = m_vertrag.Nutzungen();
        const TDatenmenge_Offen offen(n);
        // a use of the parcel of the same kind is edited; each row once
        QSet<int> geschrieben;
        // Leaves the cursor on the first row of this parcel and kind that this call has not
        // written yet. With one "Ackerland" row present and two such uses in the answer, the first
        // edits that row and the second is appended. Rows whose kind the answer lacks are not
        // touched.
        const auto vorhandene = [&](const QString &art) {
            // the row found is the one edited
            for (qz::data::Walk walk(n); !n.eof(); n.next())
                if (feld(n, "ID_FLURSTUECKE").asInteger() == ID_Flurstueck && feld(n, "NUTZUNGSART").asString() == art
                    && !geschrieben.contains(feld(n, "ID").asInteger())) {
                    walk.release();
                    return true;
                }
            return false;
        };
        for (int i = 0; i < Nutzungen.Count(); ++i) {
            const TNutzung &u = *Nutzungen.Items(i);
            // Holds the import flag up for one use, from before its row is edited or appended
            // until after the post. The destructor lowers it also when something throws in
            // between; it sets false and not the earlier value, so these guards must not be
            // nested.
            struct Marke {
                qz::Vertragssitzung &v;
                explicit Marke(qz::Vertragssitzung &v)
                    : v(v)
                {
                    v.Setze_Nutzungen_Import(true);
                }
                ~Marke() { v.Setze_Nutzungen_Import(false); }
            } marke(m_vertrag);
            if (vorhandene(gekuerzt(n, "NUTZUNGSART", u.Nutzungsart))) {
                Edit_DataSet(n);
            } else {
                n.append();
                feld(n, "ID_FLURSTUECKE").setAsInteger(ID_Flurstueck);
            }
            const QString wer = QStringLiteral("Nutzung %1").arg(u.Nutzungsart);
            Text(n, "NUTZUNGSART", u.Nutzungsart, wer);
            Text(n, "BODENSCHAETZUNG", u.Bodenschaetzung, wer);
            // A 0 counts as not delivered for Flaeche, Ackerzahl and Gruenlandzahl, so an edited
            // row keeps its former values.
            if (u.Flaeche != 0)
                feld(n, "FLAECHE").setAsFloat(u.Flaeche);
            if (u.Ackerzahl != 0)
                feld(n, "AZ").setAsInteger(u.Ackerzahl);
            if (u.Gruenlandzahl != 0)
                feld(n, "GZ").setAsInteger(u.Gruenlandzahl);
            // Appended rows are remembered too, otherwise a second use of the same kind would
            // overwrite the first.
            geschrieben.insert(feld(n, "ID").asInteger());
            n.post();
        }
    });
}
