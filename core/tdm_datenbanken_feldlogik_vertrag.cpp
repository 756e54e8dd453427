// Field logic of the contract row and its land row: the handlers are
// installed here; the defaults both rows get whenever they are inserted or
// edited, the checks before the contract row is posted, the stamp of the
// last change when the contract closes, the learned conversion defaults of
// the land row, and the rows that only need their contract key.

#include "core/calcrout.h"
#include "core/db_utils.h"
#include "core/feldlogikdienste.h"
#include "core/feldlogikhilfen.h"
#include "core/landvorgaben.h"
#include "core/mainwindowlink.h"
#include "core/qzexception.h"
#include "core/tdbeinstellungen.h"
#include "core/tdm_datenbanken.h"
#include "core/tdm_defaultvalues.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "core/ungenutzte_spalten.h"
#include "core/vertragsregeln.h"
#include "core/vertragssummen.h"
#include "platform/data/query.h"
#include "platform/firebird/statement.h"

#include <QDate>

#include <algorithm>
#include <functional>

using namespace qz;
using namespace qz::feldlogik;
using data::DataSet;
using data::Field;

namespace {

using landvorgaben::Art;
using landvorgaben::Vorgabe;

QString quelle(const Vorgabe &v)
{
    return landvorgaben::Quelle(v);
}

QString gruppe(const Vorgabe &v)
{
    return landvorgaben::Gruppe(v);
}

// Whether a setting of the table still waits for its default.
bool fehlt(const DataSet &land, const Vorgabe &v)
{
    switch (v.art) {
    case Art::Paar: return Leer(land.fieldByName(quelle(v))); // a filled source leaves the pair alone
    case Art::PaarEinzeln: return Leer(land.fieldByName(quelle(v))) || Leer(land.fieldByName(gruppe(v)));
    default: return land.fieldByName(QString::fromLatin1(v.spalte)).isNull();
    }
}

// Columns the contract leaves empty get no default (see ungenutzte_spalten.h).
using Genutzt = std::function<bool(const QString &spalte)>;

// Gives the empty columns the contract uses the value; whether one was
// empty (with setzen false they are only looked at).
bool nullWennLeer(DataSet &ds, std::initializer_list<const char *> spalten, int wert = 0, const Genutzt &genutzt = {},
                  bool setzen = true)
{
    bool leer = false;
    for (const char *s : spalten) {
        Field &f = F(ds, s);
        if (f.isNull() && (!genutzt || genutzt(f.fieldName()))) {
            leer = true;
            if (setzen)
                f.setAsInteger(wert);
        }
    }
    return leer;
}

// The name of a conversion setting's column (a pair: its source).
QString spalteDer(const Vorgabe &v)
{
    return v.art == Art::Paar || v.art == Art::PaarEinzeln ? quelle(v) : QString::fromLatin1(v.spalte);
}

} // namespace

// --- installation -----------------------------------------------------------------

void TDM_Datenbanken::Set_DefaultValues(TDM_DefaultValues *Modul)
{
    m_defaultValues = Modul;
    // the land row's defaults are kept between contracts (Landvorgaben)
    if (Modul)
        Tabelle_Beobachten(QStringLiteral("DEFAULTVALUES"));
}

void TDM_Datenbanken::Installiere_Feldlogik_A()
{
    // contract row
    data::Query &v = *IBQuery_Vertragsdaten;
    danach(v.afterInsert, [this](DataSet &ds) { IBQuery_VertragsdatenAfterInsert(ds); });
    danach(v.afterEdit, [this](DataSet &ds) { IBQuery_VertragsdatenAfterInsert(ds); });
    // REG_NR and the public-use flag first, then the object type
    davor(v.beforePost, [this](DataSet &ds) { IBQuery_VertragsdatenBeforePost(ds); });
    danach(v.afterOpen, [this](DataSet &ds) { IBQuery_VertragsdatenAfterOpen(ds); });
    davor(v.beforeClose, [this](DataSet &ds) { IBQuery_VertragsdatenBeforeClose(ds); });
    Field &rd = v.declareField(QStringLiteral("BODENWERT_REL_RD"), data::FieldKind::Calculated, data::FieldType::Float);
    rd.setDisplayFormat(QStringLiteral("#,###,##0.00"));
    danach(v.onCalcFields, [this](DataSet &ds) { IBQuery_VertragsdatenCalcFields(ds); });
    beiAenderung(v, "KAUFPREIS", [this](Field &f) { IBQuery_VertragsdatenKAUFPREISChange(f); });
    // (the price's bounds hold on every dataset: core/wertebereiche)
    beiAenderung(v, "GR_GESAMTFLAECHE", [this](Field &f) { IBQuery_VertragsdatenGR_GESAMTFLAECHEChange(f); });

    // land row
    data::Query &land = *IBQuery_UnbebautesBaureifesLand;
    danach(land.afterInsert, [this](DataSet &ds) { IBQuery_UnbebautesBaureifesLandAfterInsert(ds); });
    danach(land.afterEdit, [this](DataSet &ds) { IBQuery_UnbebautesBaureifesLandAfterInsert(ds); });
    danach(land.afterPost, [this](DataSet &ds) { IBQuery_UnbebautesBaureifesLandAfterPost(ds); });
    danach(land.afterOpen, [this](DataSet &ds) { IBQuery_UnbebautesBaureifesLandAfterOpen(ds); });
    danach(land.onNewRecord, [this](DataSet &ds) { IBQuery_UnbebautesBaureifesLandNewRecord(ds); });
    beiAenderung(land, "SUMME_BESONDERHEITEN",
                 [this](Field &f) { IBQuery_UnbebautesBaureifesLandSUMME_BESONDERHEITENChange(f); });
    beiAenderung(land, "KAUFPREIS_BEREINIGT",
                 [this](Field &f) { IBQuery_UnbebautesBaureifesLandKAUFPREIS_BEREINIGTChange(f); });
    beiAenderung(land, "BRW_WERT", [this](Field &f) { IBQuery_UnbebautesBaureifesLandBRW_WERTChange(f); });
    beiAenderung(land, "BW_BA_ZUST_FREI", [this](Field &) {
        if (!Get_Read_Only())
            Calc_Bodenwert();
    });
    beiAenderung(land, "LAGE_ERSCHLIESS_FAKT",
                 [this](Field &f) { IBQuery_UnbebautesBaureifesLandLAGE_ERSCHLIESS_FAKTChange(f); });

    // comparison value
    data::Query &vw = *IBQuery_Vergleichswert;
    danach(vw.afterInsert, [this](DataSet &ds) { IBQuery_VergleichswertAfterInsert(ds); });
    danach(vw.afterEdit, [this](DataSet &ds) { IBQuery_VergleichswertAfterInsert(ds); });
    danach(vw.afterOpen, [this](DataSet &ds) { IBQuery_VergleichswertAfterOpen(ds); });

    // ground lease and reversions
    data::Query &e = *IBQuery_Erbbau;
    danach(e.afterInsert, [this](DataSet &ds) { IBQuery_ErbbauAfterInsert(ds); });
    danach(e.afterEdit, [this](DataSet &ds) { IBQuery_ErbbauAfterInsert(ds); });
    danach(e.afterOpen, [this](DataSet &ds) { IBQuery_ErbbauAfterOpen(ds); });
    danach(IBQuery_HEIMFALL->onNewRecord, [this](DataSet &ds) { IBQuery_HEIMFALLNewRecord(ds); });
    beiAenderung(e, "BODENWERT", [this](Field &f) { IBQuery_ErbbauBODENWERTChange(f); });
    beiAenderung(e, "ERBBAUZINS_GEZAHLT", [this](Field &f) { IBQuery_ErbbauERBBAUZINS_GEZAHLTChange(f); });
    beiAenderung(e, "ERBBAUZINS_GEZAHLT_QM", [this](Field &f) { IBQuery_ErbbauERBBAUZINS_GEZAHLT_QMChange(f); });

    // uses of a parcel
    data::Query &n = *IBQuery_Nutzungen;
    davor(n.beforeInsert, [this](DataSet &ds) { IBQuery_NutzungenBeforeInsert(ds); });
    danach(n.onNewRecord, [this](DataSet &ds) { IBQuery_NutzungenNewRecord(ds); });
    danach(n.afterInsert, [this](DataSet &ds) { IBQuery_NutzungenAfterInsert(ds); });
    danach(n.afterPost, [this](DataSet &ds) { IBQuery_NutzungenAfterPost(ds); });
    danach(n.afterDelete, [this](DataSet &ds) { IBQuery_NutzungenAfterDelete(ds); });
    danach(n.afterOpen, [this](DataSet &ds) { IBQuery_NutzungenAfterOpen(ds); });
    beiAenderung(n, "FLAECHE", [this](Field &f) { IBQuery_NutzungenFLAECHEChange(f); });
    beiAenderung(n, "AZ", [this](Field &f) { IBQuery_NutzungenAZGZChange(f); });
    beiAenderung(n, "GZ", [this](Field &f) { IBQuery_NutzungenAZGZChange(f); });
}

// --- contract row ---------------------------------------------------------------

void TDM_Datenbanken::IBQuery_VertragsdatenAfterInsert(DataSet &ds)
{
    // the chain that follows reads the sums once
    const Summenlauf summen;
    // 1. to 7. and 9.: the defaults of the empty fields
    Vertragsvorgaben(ds, true);
    // 8. price per m² and adjusted price
    IBQuery_VertragsdatenKAUFPREISChange(F(ds, "KAUFPREIS"));
    if (&ds == IBQuery_Vertragsdaten.get())
        m_vorgabenGelesen = ds.readSerial();
}

bool TDM_Datenbanken::Vertragsvorgaben(DataSet &ds, bool Setzen)
{
    bool fehlend = false;
    // a field waiting for its default counts; whether it gets it now
    const auto leer = [&](bool istLeer) {
        fehlend = fehlend || istLeer;
        return istLeer && Setzen;
    };
    const auto nachsehen = [&](std::initializer_list<const char *> spalten, const Genutzt &genutzt = {}) {
        if (nullWennLeer(ds, spalten, 0, genutzt, Setzen))
            fehlend = true;
    };
    // 1. the place of the office
    Field &ort = F(ds, "GR_ORTSNAME");
    if (leer(Leer(ort))) {
        TDBEinstellungen einstellungen;
        einstellungen.setIBDatabase(IBDatabase_Quendra);
        ort.setAsString(einstellungen.ReadString(QStringLiteral("ORT"), QStringLiteral("NAME"), QString()));
    }
    // 2.
    nachsehen({"ART"});
    // 3. the next register number
    if (leer(Leer(F(ds, "REG_NR_STR")))) {
        int jahrGesucht = 0;
        if (TModulspezifische_Einstellungen *m = mainWindow().Modulspezifische_Einstellungen())
            jahrGesucht = m->GetErfassung_RegJahr();
        int nummer = 0;
        int jahr = 0;
        Get_Next_RegNr(nummer, jahr, Get_GAA_Kennung(), jahrGesucht);
        if (nummer > 0 && jahr > 0) {
            F(ds, "REG_NR_STR").setAsString(QString::number(nummer));
            F(ds, "REG_JAHR").setAsInteger(jahr);
            m_regNrVorschlag = QString::number(nummer);
        }
    }
    // 4. the committee code: an empty one takes the code of the session
    // (0 with committee codes off); a stored code stays as it is
    Field &gaa = F(ds, "GUTACHTERAUSSCHUSSKENNUNG");
    if (leer(gaa.isNull()))
        gaa.setAsInteger(GAA_Kennung_Aktiv && Get_GAA_Kennung() >= 0 ? Get_GAA_Kennung() : 0);
    // 5. to 7. flags
    nachsehen({"FLAG_BPI", "FLAG_LIEGZINS", "FLAG_MARKTANP", "FLAG_VERGLEICH", "FLAG_WERTFAKT", "FLAG_SONST1",
               "FLAG_SONST2", "FLAG_SONST3", "FLAG_BRW_VORSCHLAG", "FLAG_WERTFAKT_2", "FLAG_BEMERKUNG"});
    if (RBGIS_SCGIS_Aktiv && RBGIS_SCGIS_Aktiv())
        if (Field *gis = ds.findField(QStringLiteral("FLAG_BEMERKUNG_GIS")); gis && leer(gis->isNull()))
            gis->setAsInteger(0);
    nachsehen({"BESONDERHEITEN_FLAG", "GEMEINBEDARF_FLAG", "GEMEINBEDARF_FELD_1", "VERTRAGABGESCHLOSSEN",
               "ARRONDIERUNG_FLAG"});
    // the public-use fields: a stored contract only those its kind of
    // public use keeps
    const ungenutzt::Spalten gemeinbedarfLeer =
        ds.state() == data::DataSetState::Insert
            ? ungenutzt::Spalten {}
            : ungenutzt::Gemeinbedarf_Ungenutzt(F(ds, "GEMEINBEDARF_FELD_1").asInteger());
    nachsehen({"GEMEINBEDARF_FELD_2", "GEMEINBEDARF_FELD_3"}, [&](const QString &spalte) {
        return std::none_of(gemeinbedarfLeer.begin(), gemeinbedarfLeer.end(), [&](const char *leer) {
            return spalte.compare(QLatin1String(leer), Qt::CaseInsensitive) == 0;
        });
    });
    // 9. (independent of the price the edit works out after these)
    Field &plausi = F(ds, "PLAUSI_MELDUNGSART");
    if (leer(Leer(plausi)))
        plausi.setAsString(QStringLiteral("ungeprüft"));
    return fehlend;
}

void TDM_Datenbanken::IBQuery_VertragsdatenBeforePost(DataSet &ds)
{
    // REG_NR follows the leading digits of REG_NR_STR
    Field &regNr = F(ds, "REG_NR");
    try {
        if (const std::optional<int> nummer = vertragsregeln::RegNr_aus_Text(F(ds, "REG_NR_STR").asString()))
            regNr.setAsInteger(*nummer);
        else
            regNr.clear();
    } catch (const std::exception &e) {
        Protokolliere_Fehler(QStringLiteral("IBQuery_VertragsdatenBeforePost"), e, false);
        regNr.clear();
    }
    F(ds, "GEMEINBEDARF_FLAG")
        .setAsInteger(vertragsregeln::Gemeinbedarf_Flag(F(ds, "GEMEINBEDARF_FELD_1").asInteger()));
    // the object type follows in the handler installed before (Set_ART_aus_Teilmarkt)
}

void TDM_Datenbanken::Leertext_GetText(Field &, QString &Text, bool)
{
    Text.clear();
}

void TDM_Datenbanken::IBQuery_VertragsdatenAfterOpen(DataSet &ds)
{
    // the numeric and postcode filters come from the handler installed before;
    // under data protection creator and editor show nothing
    for (const char *name : {"USER_ERSTELLT", "USER_GEAENDERT"})
        if (Field *f = ds.findField(QString::fromLatin1(name)))
            f->onGetText = Datenschutz_Erfasser ? &TDM_Datenbanken::Leertext_GetText : nullptr;
    // the price as every amount: 250.000,50
    Set_Format_Betrag(ds, QStringLiteral("KAUFPREIS"));
    // a contract opened for viewing gets no later event that would show
    // the formats: its controls show them now
    ds.refreshControls();
}

void TDM_Datenbanken::IBQuery_VertragsdatenBeforeClose(DataSet &ds)
{
    // the stamp goes into the edit transaction; the closing steps decide
    // whether it is kept (a closing that rolls back needs none)
    if (m_schliessenVerwirft || m_gestempelt || Get_Read_Only() || ds.isEmpty())
        return;
    Stemple_Vertrag(ds);
}

void TDM_Datenbanken::Stemple_Vertrag(DataSet &ds)
{
    const QString bearbeiter = Datenschutz_Erfasser ? QString() : Benutzer_Name;
    const QDate heute = QDate::currentDate();
    // a row saved with this stamp whose edit since its reading gave the
    // defaults already is left as it is: the edit would change nothing
    Field &benutzer = F(ds, "USER_GEAENDERT");
    Field &datum = F(ds, "DATUM_GEAENDERT");
    if (!ds.isEditing() && m_vorgabenGelesen != 0 && m_vorgabenGelesen == ds.readSerial()
        && benutzer.asString() == bearbeiter && (bearbeiter.isEmpty() || !benutzer.isNull()) && !datum.isNull()
        && datum.asDate() == heute && !Vertragsvorgaben(ds, false))
        return;
    Edit_DataSet(ds);
    benutzer.setAsString(bearbeiter);
    datum.setAsDate(heute);
    Post_DataSet(ds);
}

void TDM_Datenbanken::IBQuery_VertragsdatenCalcFields(DataSet &ds)
{
    Field *rd = ds.findField(QStringLiteral("BODENWERT_REL_RD"));
    if (!rd)
        return;
    const Field &rel = F(ds, "BODENWERT_RELATIV");
    if (rel.isNull() || Ist_Null(rel.asFloat()))
        rd->clear();
    else
        Setze(*rd, Runden(2, rel.asFloat()));
}

// --- land row ------------------------------------------------------------------

void TDM_Datenbanken::IBQuery_UnbebautesBaureifesLandAfterInsert(DataSet &land)
{
    // the chain that follows reads the sums once
    const Summenlauf summen;
    // 1.
    Field &id = F(land, "ID_VERTRAGSDATEN");
    if (id.isNull())
        id.setValue(IBQuery_Vertragsdaten->fieldByName(QStringLiteral("ID")).value());
    // A new row gets every default (the clerk sees them while entering); a
    // stored one only those its contract's type keeps (the clean-up of
    // every commit empties the others again), a contract without a type
    // yet every default.
    const Field *artFeld =
        IBQuery_Vertragsdaten->isActive() ? IBQuery_Vertragsdaten->findField(QStringLiteral("ART")) : nullptr;
    Genutzt genutzt;
    if (land.state() != data::DataSetState::Insert && artFeld && artFeld->asInteger() != 0)
        genutzt = [art = artFeld->asInteger()](const QString &spalte) {
            return !ungenutzt::Landspalte_Ungenutzt(art, spalte);
        };
    auto nutzt = [&genutzt](const QString &spalte) { return !genutzt || genutzt(spalte); };
    // 2. constant defaults
    for (const landvorgaben::Konstante &k : landvorgaben::Konstanten()) {
        Field &f = F(land, k.spalte);
        if (f.isNull() && nutzt(f.fieldName()))
            f.setAsInteger(k.wert);
    }
    // 3. key dates of the standard land values
    Field &brwStichtag = F(land, "BRW_STICHTAG");
    Field &brStichtag = F(land, "BR_STICHTAG");
    const bool brFehlt = brStichtag.isNull() && nutzt(brStichtag.fieldName());
    if (brwStichtag.isNull() || brFehlt) {
        int tag = BRW_Stichtag;
        if (tag == 0) {
            if (m_ubblListen)
                tag = m_ubblListen->GetLast_Stichtag();
            else
                tag = Tageszahl(QDate::currentDate());
        }
        // -1: the latest date could not be read; the dates stay empty
        if (tag > 0) {
            const QDate datum = Datum_aus_Tageszahl(tag);
            if (brwStichtag.isNull())
                brwStichtag.setAsDate(datum);
            if (brFehlt)
                brStichtag.setAsDate(datum);
        }
    }
    // 4. conversion settings from the default store (read only when one
    // of them waits for its default, once while the contract is open)
    bool offen = false;
    for (const Vorgabe &v : landvorgaben::Vorgaben())
        if (v.art != Art::Bodenpreis && fehlt(land, v) && nutzt(spalteDer(v)))
            offen = true;
    auto *store = qobject_cast<TDM_DefaultValues *>(m_defaultValues.data());
    const QHash<QString, QString> *gelesen = offen && store ? &Landvorgaben() : nullptr;
    auto lies = [gelesen](const QString &name, const QString &rueckfall) {
        return gelesen ? gelesen->value(name, rueckfall) : rueckfall;
    };
    // (whether the type keeps a column is asked only of an empty one)
    for (const Vorgabe &v : landvorgaben::Vorgaben()) {
        switch (v.art) {
        case Art::Code: {
            Field &f = F(land, v.spalte);
            if (f.isNull() && nutzt(f.fieldName()))
                f.setAsInteger(TDM_DefaultValues::Als_Byte(
                    lies(QString::fromLatin1(v.spalte), QString::number(quint8(v.rueckfall)))));
            break;
        }
        case Art::Flag: {
            Field &f = F(land, v.spalte);
            if (f.isNull() && nutzt(f.fieldName()))
                f.setAsInteger(TDM_DefaultValues::Als_Boolean(lies(QString::fromLatin1(v.spalte),
                                                                   TDM_DefaultValues::Text_Boolean(v.rueckfall != 0)))
                                   ? 1
                                   : 0);
            break;
        }
        case Art::Bodenpreis: {
            Field &f = F(land, v.spalte);
            if (f.isNull() && nutzt(f.fieldName()))
                f.setAsInteger(0);
            break;
        }
        case Art::Paar:
        case Art::PaarEinzeln: {
            Field &q = land.fieldByName(quelle(v));
            Field &g = land.fieldByName(gruppe(v));
            const bool einzeln = v.art == Art::PaarEinzeln;
            const bool quelleLeer = Leer(q);
            const bool gruppeLeer = Leer(g);
            if ((!einzeln && !quelleLeer) || (!quelleLeer && !gruppeLeer) || !nutzt(quelle(v)))
                break;
            if (quelleLeer)
                q.setAsString(lies(quelle(v), QString()));
            if (Leer(g))
                g.setAsString(lies(gruppe(v), QString()));
            break;
        }
        }
    }
    // 5.
    nullWennLeer(land, {landvorgaben::kZuschlaegeFlag.spalte}, landvorgaben::kZuschlaegeFlag.wert, genutzt);
    // 6. special features and differing sub-areas
    if (m_besonderheiten)
        m_besonderheiten->Calc_Summe_Besonderheiten();
}

void TDM_Datenbanken::IBQuery_UnbebautesBaureifesLandAfterPost(DataSet &land)
{
    // a row that takes part in the land price index hands its conversion
    // settings on to the next contract
    if (F(land, "BODENPREISAENDERUNG_FLAG").asInteger() == 0)
        return;
    auto *store = qobject_cast<TDM_DefaultValues *>(m_defaultValues.data());
    if (!store)
        return;
    // the texts the store keeps of the row's settings
    std::vector<std::pair<QString, QString>> texte;
    for (const Vorgabe &v : landvorgaben::Vorgaben()) {
        switch (v.art) {
        case Art::Code: {
            const Field &f = F(land, v.spalte);
            if (!f.isNull())
                texte.emplace_back(f.fieldName(), QString::number(f.asInteger()));
            break;
        }
        case Art::Flag: {
            const Field &f = F(land, v.spalte);
            if (!f.isNull())
                texte.emplace_back(f.fieldName(), TDM_DefaultValues::Text_Boolean(f.asInteger() != 0));
            break;
        }
        case Art::Paar:
        case Art::PaarEinzeln:
            for (const QString &name : {quelle(v), gruppe(v)}) {
                const Field &f = land.fieldByName(name);
                if (!f.isNull())
                    texte.emplace_back(name, f.asString());
            }
            break;
        case Art::Bodenpreis: break;
        }
    }
    // Settings the store held already when the contract was read need no
    // writing (the store writes only what differs).
    if (m_landvorgaben && std::all_of(texte.begin(), texte.end(), [this](const auto &t) {
            const auto it = m_landvorgaben->constFind(t.first.toUpper());
            return it != m_landvorgaben->cend() && *it == t.second;
        }))
        return;
    store->Oeffnen();
    try {
        for (const auto &[name, text] : texte)
            store->Schreibe_Vorgabewert(landvorgaben::kTabelle, name, text);
        store->Schliessen();
    } catch (...) {
        m_landvorgaben.reset();
        if (store->Ist_Geoeffnet())
            store->Schliessen();
        throw;
    }
    // the held settings are what was written
    if (m_landvorgaben)
        for (const auto &[name, text] : texte)
            m_landvorgaben->insert(name.toUpper(), text);
}

const QHash<QString, QString> &TDM_Datenbanken::Landvorgaben()
{
    // Kept from one contract to the next while the openings find the
    // store's rows unchanged; without that comparison read once per opening.
    const quint64 stand = Tabellenstand(QStringLiteral("DEFAULTVALUES"));
    if (m_landvorgaben && m_landvorgabenStand == stand)
        return *m_landvorgaben;
    // The store's entries of the land row as committed, read in the edit
    // transaction the land row lives in (the store's own reading would start
    // a transaction of its own); the first entry of a field counts, as the
    // store finds it.
    QHash<QString, QString> werte = landvorgaben::Lies_Gespeicherte(Vorbereitete_Anweisung(landvorgaben::Abfrage()));
    m_landvorgaben = std::move(werte);
    m_landvorgabenStand = stand;
    return *m_landvorgaben;
}

void TDM_Datenbanken::IBQuery_UnbebautesBaureifesLandAfterOpen(DataSet &)
{
    // the numeric input filter is installed by the handler before
}

void TDM_Datenbanken::IBQuery_UnbebautesBaureifesLandNewRecord(DataSet &) { }

// --- comparison value -------------------------------------------------------------

void TDM_Datenbanken::IBQuery_VergleichswertAfterInsert(DataSet &ds)
{
    Field &id = F(ds, "ID_VERTRAGSDATEN");
    if (id.isNull())
        id.setValue(IBQuery_Vertragsdaten->fieldByName(QStringLiteral("ID")).value());
}

void TDM_Datenbanken::IBQuery_VergleichswertAfterOpen(DataSet &ds)
{
    Set_Zahlenfeld_Filter(ds);
}
