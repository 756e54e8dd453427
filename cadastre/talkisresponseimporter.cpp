#include "cadastre/talkisresponseimporter.h"

#include "cadastre/alkislog.h"
#include "cadastre/talkiseinstellungen.h"
#include "cadastre/tdatenmenge_offen.h"
#include "cadastre/tgrundbuchlist.h"
#include "core/db_utils.h"
#include "core/dienste.h"
#include "core/qzexception.h"
#include "lookup/kreuzinterpolation.h"
#include "platform/data/field.h"
#include "platform/data/query.h"

namespace {

using qz::data::DataSet;
using qz::data::Field;

Field &feld(DataSet &ds, const char *name)
{
    return ds.fieldByName(QString::fromLatin1(name));
}

void text(DataSet &ds, const char *name, const QString &wert)
{
    Field &f = feld(ds, name);
    if (wert.isEmpty())
        f.clear();
    else
        f.setAsString(wert);
}

// Runs a step; its failure goes to the log and on with the step's prefix.
template <class Schritt>
void schritt(const char *vorsatz, Schritt &&arbeit)
{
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
        Edit_DataSet(v);
        const std::pair<const char *, const QString *> spalten[] = {
            {"GR_ORTSNAME", &Adresse->Ort},
            {"GR_POSTLEITZAHL", &Adresse->Postleitzahl},
            {"GR_STRASSE", &Adresse->Strasse},
            {"GR_HAUSNUMMER", &Adresse->Hausnummer},
        };
        for (const auto &[spalte, wert] : spalten)
            if (!wert->trimmed().isEmpty())
                feld(v, spalte).setAsString(*wert);
        Post_DataSet(v);
    });
}

std::vector<TGrundbuch *> TAlkisResponseImporter::Gruppiere_nach_Bezirk(const std::vector<TGrundbuch *> &Grundbuecher)
{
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
    if (m_einstellungen.APPEND_SPACE_GRUNDBUCHBLATT && Grundbuch.Blatt.endsWith(QLatin1Char(' ')))
        Grundbuch.Blatt.chop(1);
    const bool mitLfdNr = !Grundbuch.LaufendeNummer.isEmpty() && !m_einstellungen.LFNR_IGNORIEREN;
    int id = -1;
    m_vertrag.Find_Grundbuch(id, Grundbuch.Grundbuchbezirk, !Grundbuch.Grundbuchbezirk.isEmpty(), Grundbuch.Band,
                             !Grundbuch.Band.isEmpty(), Grundbuch.Blatt, !Grundbuch.Blatt.isEmpty(),
                             Grundbuch.LaufendeNummer, mitLfdNr);
    Importiere_Flurstuecke(Grundbuch.Flurstuecke, id);
}

void TAlkisResponseImporter::Importiere_Flurstuecke(const TFlurstueckList &Flurstuecke, int ID_Grundbuch)
{
    schritt("Flurstücke konnten nicht gespeichert werden: \r\n", [&] {
        const int stellen = Nachkommastellen(m_einstellungen);
        qz::data::Query &fs = m_vertrag.Flurstuecke();
        for (int i = 0; i < Flurstuecke.Count(); ++i) {
            const TFlurstueck &f = *Flurstuecke.Items(i);
            fs.append();
            Edit_DataSet(fs);
            if (ID_Grundbuch != -1)
                feld(fs, "ID_GRUNDBUCH").setAsInteger(ID_Grundbuch);
            text(fs, "FLUR", f.Flur);
            feld(fs, "FLAECHE").setAsFloat(f.Flaeche);
            if (f.Teilflaeche > 0)
                feld(fs, "TEILFLAECHE").setAsFloat(f.Teilflaeche);
            feld(fs, "GK_R").setAsFloat(Runde_Stellen(static_cast<qint8>(stellen), f.Rechtswert));
            feld(fs, "GK_H").setAsFloat(Runde_Stellen(static_cast<qint8>(stellen), f.Hochwert));
            text(fs, "GEMARKUNG", f.Gemarkung);
            text(fs, "GEMARKUNGSSCHLUESSEL", f.Gemarkungsschluessel);
            text(fs, "FLURSTUCK_1", f.Zaehler);
            text(fs, "FLURSTUCK_2", f.Nenner);
            text(fs, "NUTZUNG", f.Nutzung);
            text(fs, "BODENSCHAETZUNG", f.Bodenschaetzung);
            text(fs, "HINWEISE", f.Hinweis);
            text(fs, "KATASTERKARTE", f.Katasterkarte);
            text(fs, "LAGE", f.Lagebezeichnung);
            text(fs, "GEOMETRIE", f.PositionTag);
            const int id = feld(fs, "ID").asInteger();
            Post_DataSet(fs);
            Importiere_Nutzungen(f.Nutzungen, id);
            // a typed procedure area stays unless the answer brings one
            if (!f.Verfahrensgebiet.isEmpty()) {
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
        for (int i = 0; i < Nutzungen.Count(); ++i) {
            const TNutzung &u = *Nutzungen.Items(i);
            struct Marke {
                qz::Vertragssitzung &v;
                explicit Marke(qz::Vertragssitzung &v)
                    : v(v)
                {
                    v.Setze_Nutzungen_Import(true);
                }
                ~Marke() { v.Setze_Nutzungen_Import(false); }
            } marke(m_vertrag);
            n.append();
            feld(n, "ID_FLURSTUECKE").setAsInteger(ID_Flurstueck);
            text(n, "NUTZUNGSART", u.Nutzungsart);
            text(n, "BODENSCHAETZUNG", u.Bodenschaetzung);
            if (u.Flaeche != 0)
                feld(n, "FLAECHE").setAsFloat(u.Flaeche);
            if (u.Ackerzahl != 0)
                feld(n, "AZ").setAsInteger(u.Ackerzahl);
            if (u.Gruenlandzahl != 0)
                feld(n, "GZ").setAsInteger(u.Gruenlandzahl);
            n.post();
        }
    });
}
