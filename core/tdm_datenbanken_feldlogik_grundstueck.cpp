// Field logic of the open contract's property: the handlers of the land
// register, the parcels, the attached objects and the dependent choice lists
// of the land row are installed here; the attached objects, the take-over of
// location features, the salutation check, the questionnaire stamp and the
// market-data notice follow. Land register and parcels are in
// tdm_datenbanken_grundbuch.cpp.

#include "core/db_utils.h"
#include "core/dialogs.h"
#include "core/feldlogikdienste_grundstueck.h"
#include "core/feldlogikhilfen.h"
#include "core/tdm_datenbanken.h"
#include "core/tstandardeinstellungen.h"
#include "platform/data/datasource.h"
#include "platform/data/query.h"
#include "platform/firebird/transaction.h"

#include <QDate>
#include <QFileInfo>
#include <QLocale>
#include <QMimeDatabase>

using namespace qz;
using namespace qz::feldlogik;
using data::DataSet;
using data::Field;

// --- installation -----------------------------------------------------------------

void TDM_Datenbanken::Installiere_Feldlogik_B()
{
    // land register: the contract key comes from the lead's handler on
    // insert, the same rule serves edits; new rows have their key from the
    // generator field already
    data::Query &g = *IBQuery_Grundbuch;
    danach(g.afterInsert, [this](DataSet &ds) { IBQuery_GrundbuchAfterInsert(ds); });
    danach(g.afterEdit, [this](DataSet &ds) { IBQuery_GrundbuchAfterInsert(ds); });
    danach(g.onNewRecord, [this](DataSet &ds) { IBQuery_GrundbuchNewRecord(ds); });
    danach(g.beforePost, [this](DataSet &ds) { IBQuery_GrundbuchBeforePost(ds); });
    danach(g.afterPost, [this](DataSet &ds) { IBQuery_GrundbuchAfterPost(ds); });
    danach(g.afterDelete, [this](DataSet &ds) { IBQuery_GrundbuchAfterDelete(ds); });
    danach(g.afterOpen, [this](DataSet &ds) { IBQuery_GrundbuchAfterOpen(ds); });
    {
        auto alt = std::move(DS_Grundbuch->onDataChange);
        DS_Grundbuch->onDataChange = [this, alt](data::DataSource &s, Field *f) {
            if (alt)
                alt(s, f);
            DS_GrundbuchDataChange(s, f);
        };
    }

    // parcels
    data::Query &fs = *IBQuery_Flurstueck;
    {
        auto alt = std::move(fs.beforeInsert);
        fs.beforeInsert = [this, alt](DataSet &ds) {
            IBQuery_FlurstueckBeforeInsert(ds);
            if (alt)
                alt(ds);
        };
    }
    danach(fs.onNewRecord, [this](DataSet &ds) { IBQuery_FlurstueckNewRecord(ds); });
    danach(fs.afterInsert, [this](DataSet &ds) { IBQuery_FlurstueckAfterInsert(ds); });
    danach(fs.afterEdit, [this](DataSet &ds) { IBQuery_FlurstueckAfterInsert(ds); });
    danach(fs.beforePost, [this](DataSet &ds) { IBQuery_FlurstueckBeforePost(ds); });
    danach(fs.afterPost, [this](DataSet &ds) { IBQuery_FlurstueckAfterPost(ds); });
    danach(fs.afterDelete, [this](DataSet &ds) { IBQuery_FlurstueckAfterDelete(ds); });
    danach(fs.afterOpen, [this](DataSet &ds) { IBQuery_FlurstueckAfterOpen(ds); });
    fs.declareField(QStringLiteral("CALC_HAUPTFLURSTUECK"), data::FieldKind::Calculated, data::FieldType::String, 10);
    danach(fs.onCalcFields, [this](DataSet &ds) { IBQuery_FlurstueckCalcFields(ds); });
    // the status line names the parcel as it is typed
    for (const char *feld : {"GEMARKUNG", "FLUR", "FLURSTUCK_1", "FLURSTUCK_2"})
        beiAenderung(fs, feld, [this](Field &) { Set_Vertrag_Caption(); });
    // the contract's total areas follow each typed parcel area
    for (const char *feld : {"FLAECHE", "TEILFLAECHE"})
        beiAenderung(fs, feld, [this](Field &) { Calc_Grundstuecksflaechen(); });
    beiAenderung(fs, "GK_R", [this](Field &f) { IBQuery_FlurstueckGK_RChange(f); });
    beiAenderung(fs, "GK_H", [this](Field &f) { IBQuery_FlurstueckGK_HChange(f); });

    // attached objects (the contract key of new rows comes from the lead's
    // OnNewRecord, the key from the generator field)
    data::Query &z = *IBQuery_ZUS_OBJEKTE;
    danach(z.afterInsert, [this](DataSet &ds) { IBQuery_ZUS_OBJEKTEAfterInsert(ds); });
    danach(z.afterEdit, [this](DataSet &ds) { IBQuery_ZUS_OBJEKTEAfterInsert(ds); });
    z.declareField(QStringLiteral("C_EXTERN"), data::FieldKind::Calculated, data::FieldType::String, 25);
    danach(z.onCalcFields, [this](DataSet &ds) { IBQuery_ZUS_OBJEKTECalcFields(ds); });
    danach(z.afterOpen, [this](DataSet &ds) { IBQuery_ZUS_OBJEKTEAfterOpen(ds); });
    danach(z.afterScroll, [this](DataSet &ds) { IBQuery_ZUS_OBJEKTEAfterScroll(ds); });
    danach(z.afterPost, [this](DataSet &ds) { IBQuery_ZUS_OBJEKTEAfterPost(ds); });

    // dependent choice lists of the land row
    data::Query &land = *IBQuery_UnbebautesBaureifesLand;
    beiAenderung(land, "BRW_ART", [this](Field &f) { IBQuery_UnbebautesBaureifesLandBRW_ARTChange(f); });
    beiAenderung(land, "NUTZUNGSART_OBEN",
                 [this](Field &f) { IBQuery_UnbebautesBaureifesLandNUTZUNGSART_OBENChange(f); });
    beiAenderung(land, "QUARTIERCHARAKTER1",
                 [this](Field &f) { IBQuery_UnbebautesBaureifesLandQUARTIERCHARAKTER1Change(f); });
    beiAenderung(land, "SIEDLUNGSCHARAKTER1",
                 [this](Field &f) { IBQuery_UnbebautesBaureifesLandSIEDLUNGSCHARAKTER1Change(f); });
}

// --- attached objects -------------------------------------------------------------

void TDM_Datenbanken::IBQuery_ZUS_OBJEKTEAfterInsert(DataSet &ds)
{
    Field &id = F(ds, "ID_VERTRAGSDATEN");
    if (id.isNull())
        id.setValue(IBQuery_Vertragsdaten->fieldByName(QStringLiteral("ID")).value());
    // a new attachment is an outside file until the window stores it
    Field &extern_ = F(ds, "EXTERN");
    if (extern_.isNull())
        extern_.setAsInteger(1);
}

void TDM_Datenbanken::IBQuery_ZUS_OBJEKTECalcFields(DataSet &ds)
{
    F(ds, "C_EXTERN")
        .setAsString(F(ds, "EXTERN").asInteger() == 1 ? QStringLiteral("externer Datei") : QStringLiteral("Datenbank"));
}

void TDM_Datenbanken::IBQuery_ZUS_OBJEKTEAfterOpen(DataSet &ds)
{
    IBQuery_ZUS_OBJEKTEAfterScroll(ds);
}

void TDM_Datenbanken::IBQuery_ZUS_OBJEKTEAfterScroll(DataSet &ds)
{
    if (!m_externeObjekte)
        return;
    // only objects stored in the database can be saved to a file
    m_externeObjekte->Set_Speichern_Aktiv(F(ds, "EXTERN").asInteger() != 1);
    Zeige_Objekt_Info();
    if (m_externeObjekte->Vorschau_Aktiv())
        m_externeObjekte->BildVorschau();
}

void TDM_Datenbanken::IBQuery_ZUS_OBJEKTEAfterPost(DataSet &)
{
    Zeige_Objekt_Info();
}

namespace {

// The type name of a file pattern as the desktop names it, in German, and
// the theme name of its icon. A name without extension is a plain file; an
// extension the desktop does not know is named after itself.
void Dateityp(const QString &endung, QString &name, QString &symbol)
{
    if (endung.isEmpty()) {
        name = QStringLiteral("Datei");
        symbol = QStringLiteral("text-x-generic");
        return;
    }
    const QMimeType typ =
        QMimeDatabase().mimeTypeForFile(QStringLiteral("datei.") + endung, QMimeDatabase::MatchExtension);
    if (!typ.isValid() || typ.isDefault()) {
        name = endung.toUpper() + QStringLiteral("-Datei");
        symbol = QStringLiteral("text-x-generic");
        return;
    }
    // the type names of the desktop in the program's language
    const QLocale vorher;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    name = typ.comment();
    QLocale::setDefault(vorher);
    symbol = typ.iconName();
}

} // namespace

void TDM_Datenbanken::Zeige_Objekt_Info()
{
    if (!m_externeObjekte)
        return;
    data::Query &z = *IBQuery_ZUS_OBJEKTE;
    if (!z.isActive())
        return;
    // a web link is shown as a web page, a file by its extension
    const QString endung =
        F(z, "URL").asInteger() != 0 ? QStringLiteral("htm") : QFileInfo(F(z, "PFAD").asString()).suffix();
    QString name;
    QString symbol;
    Dateityp(endung, name, symbol);
    m_externeObjekte->Zeige_Objekt_Info(symbol, QStringLiteral("Information: ") + name);
}

// --- dependent choice lists ---------------------------------------------------------

void TDM_Datenbanken::IBQuery_UnbebautesBaureifesLandBRW_ARTChange(Field &Sender)
{
    if (m_ubblFilter)
        m_ubblFilter->Filter_ZN_Art_Baul_Nutz(Sender.asInteger());
}

void TDM_Datenbanken::IBQuery_UnbebautesBaureifesLandNUTZUNGSART_OBENChange(Field &Sender)
{
    if (m_ubblFilter)
        m_ubblFilter->Filter_Nutzungsart_Unten(Sender.asInteger());
}

void TDM_Datenbanken::IBQuery_UnbebautesBaureifesLandQUARTIERCHARAKTER1Change(Field &Sender)
{
    if (m_ubblFilter)
        m_ubblFilter->Filter_Quartiercharakter2(Sender.asInteger());
}

void TDM_Datenbanken::IBQuery_UnbebautesBaureifesLandSIEDLUNGSCHARAKTER1Change(Field &Sender)
{
    if (m_ubblFilter)
        m_ubblFilter->Filter_Siedlungscharakter2(Sender.asInteger());
}

// --- location features of a chosen standard land value ---------------------------------

void TDM_Datenbanken::Set_Lagemerkmale(const QString &Lagequalitaet, const QString &Bodenpreisindex_Gebiet,
                                       const QString &Gebietsgliederung, const QString &Verfahrensgebiet)
{
    data::Query &land = *IBQuery_UnbebautesBaureifesLand;
    if (!land.isActive() || Get_Read_Only())
        return;
    struct Merkmal {
        const char *spalte;
        QString name;
        QString wert;
    };
    const Merkmal alle[] = {
        {"LAGEQUALITAET", QStringLiteral("Lagequalität"), Lagequalitaet},
        {"BODENPREISINDEX_GEBIET", QStringLiteral("Bodenpreisindex-Gebiet"), Bodenpreisindex_Gebiet},
        {"GEBIETSGLIEDERUNG", QStringLiteral("Gebietsgliederung"), Gebietsgliederung},
        {"VERFAHRENSGEBIET", QStringLiteral("Verfahrensgebiet"), Verfahrensgebiet},
    };
    // an empty value given never differs
    std::vector<const Merkmal *> anders;
    QStringList namen;
    for (const Merkmal &m : alle)
        if (!m.wert.isEmpty() && m.wert != F(land, m.spalte).asString()) {
            anders.push_back(&m);
            namen << m.name;
        }
    if (anders.empty())
        return;
    const QString liste = namen.join(QStringLiteral(", "));
    auto frage = [](const QString &name) {
        return QStringLiteral("Soll der Wert für ") + name + QStringLiteral(" überschrieben werden?");
    };
    if (anders.size() == 1) {
        const ModalResult r = MessageDlg(frage(liste), MessageType::Information, DialogButton::Yes | DialogButton::No);
        Edit_DataSet(land);
        if (r == ModalResult::Yes)
            F(land, anders.front()->spalte).setAsString(anders.front()->wert);
        return;
    }
    bool alleJa = false;
    for (const Merkmal *m : anders) {
        if (!alleJa) {
            const QString text = QStringLiteral("Die Werte für ") + liste + QStringLiteral(" haben sich geändert.")
                                 + QStringLiteral("\r\n") + frage(m->name);
            const ModalResult r =
                MessageDlg(text, MessageType::Information,
                           DialogButton::Yes | DialogButton::No | DialogButton::NoToAll | DialogButton::YesToAll);
            if (r == ModalResult::NoToAll)
                return;
            if (r == ModalResult::YesToAll)
                alleJa = true;
            else if (r != ModalResult::Yes)
                continue; // No, or closed without a button
        }
        Edit_DataSet(land);
        F(land, m->spalte).setAsString(m->wert);
    }
}

// --- salutation -----------------------------------------------------------------------

void TDM_Datenbanken::Check_Anrede(const QString &Anrede)
{
    static const QStringList vorgaben {QStringLiteral("Herr"),     QStringLiteral("Frau"),
                                       QStringLiteral("Eheleute"), QStringLiteral("Erbengemeinschaft"),
                                       QStringLiteral("Pastor"),   QStringLiteral("Pfarrer"),
                                       QStringLiteral("Bischof")};
    if (Anrede.isEmpty() || vorgaben.contains(Anrede))
        return;
    MessageDlg(QStringLiteral("Sie haben eine eigene erstellte Anrede ausgewählt! \r\n\r\n"
                              "Bitte beachten Sie, dass nur bei den ausgelieferten Vorgabewerten\r\n"
                              "eine automatisierte Anredeformel bei den Anschreiben möglich ist."),
               MessageType::Information, DialogButton::Ok);
}

// --- questionnaire stamp ------------------------------------------------------------------

bool TDM_Datenbanken::Setze_Fragebogen_Stempel(int Vertrag_ID, const QString &Fragebogen_Datum)
{
    data::Query &v = *IBQuery_Vertragsdaten;
    if (!v.isActive() || Get_Read_Only())
        return false;
    // the staff name of the user's abbreviation, else the login name
    QString name = Benutzer_Name;
    // the main window's standard settings are those of the current user
    TStandardeinstellungen standard;
    standard.SetRootKey(RegistryRoot::CurrentUser);
    for (int i = 0; i < standard.Mitarbeiter_Kuerzel.size(); ++i)
        if (standard.Mitarbeiter_Kuerzel.at(i).compare(Benutzer_Name, Qt::CaseInsensitive) == 0) {
            if (i < standard.Mitarbeiter_Namen.size())
                name = standard.Mitarbeiter_Namen.at(i);
            break;
        }
    // a questionnaire sent before: this is the reminder
    const bool erinnerung = !Fragebogen_Datum.isEmpty();
    const QString durch = erinnerung ? QStringLiteral("FRAGEBOGEN_ER_DURCH") : QStringLiteral("FRAGEBOGEN_DURCH");
    const QString datum = erinnerung ? QStringLiteral("FRAGEBOGEN_ER_DATUM") : QStringLiteral("FRAGEBOGEN_DATUM");
    const QDate heute = QDate::currentDate();
    try {
        if (v.fieldByName(QStringLiteral("ID")).asInteger() == Vertrag_ID) {
            // the open contract holds its own row lock: the stamp goes
            // through its edit row and is committed with the contract
            Edit_DataSet(v);
            v.fieldByName(durch).setAsString(name);
            v.fieldByName(datum).setAsDate(heute);
            Post_DataSet(v);
        } else {
            std::unique_ptr<fb::Transaction> t = Create_IBTransaction();
            t->setOptions(fb::TransactionOptions::editing()); // never waits for a lock
            std::unique_ptr<data::Query> q = Create_IBQuery();
            q->setTransaction(t.get());
            q->sql().setLines({QStringLiteral("UPDATE VERTRAGSDATEN "),
                               QStringLiteral("SET ") + durch + QStringLiteral(" = :fr_durch "),
                               QStringLiteral(",") + datum + QStringLiteral(" = :fr_datum "),
                               QStringLiteral("WHERE ID = :idv")});
            q->paramByName(QStringLiteral("fr_durch")).setValue(name);
            q->paramByName(QStringLiteral("fr_datum")).setValue(QDateTime(heute, QTime(0, 0)));
            q->paramByName(QStringLiteral("idv")).setValue(Vertrag_ID);
            q->execSQL();
            t->commit();
        }
        return true;
    } catch (const std::exception &e) {
        Protokolliere_Fehler(QStringLiteral("Setze_Fragebogen_Stempel"), e, false);
        MessageDlg(QStringLiteral("Der Versand des Fragebogens konnte nicht im Vertrag vermerkt werden.\r\n")
                       + QString::fromStdString(e.what()),
                   MessageType::Warning, DialogButton::Ok);
        return false;
    }
}

// --- market-data notice ---------------------------------------------------------------------

void TDM_Datenbanken::Get_Datenkiosk_Hinweis(int Auftrag_ID, int Gebaeude_ID, QString &Hinweis)
{
    Hinweis = QStringLiteral("Automatisierter Datenkiosk-Abruf aktiviert...");
    std::unique_ptr<data::Query> q = Create_IBQuery();
    q->sql().setLines({QStringLiteral("SELECT AUSSTATTUNG, BAUJAHR, BODENWERT FROM"), QStringLiteral(" DATENKIOSK"),
                       QStringLiteral("Where ID_AUFTRAG=:Auftrag AND ID_GEBAEUDE=:Gebaeude AND ID_VERFAHREN = 0")});
    q->paramByName(QStringLiteral("Auftrag")).setValue(Auftrag_ID);
    q->paramByName(QStringLiteral("Gebaeude")).setValue(Gebaeude_ID);
    q->open();
    if (!q->isEmpty()) {
        QString bodenwert = F(*q, "BODENWERT").asString();
        const qsizetype punkt = bodenwert.indexOf(QLatin1Char('.'));
        if (punkt >= 0)
            bodenwert[punkt] = QLatin1Char(',');
        Hinweis = QStringLiteral("Die Vergleichsmieten aus dem Datenkiosk beziehen sich auf eine\r\n"
                                 "70 m² große Wohnung im 1. OG eines Mehrfamilienhauses mit 10 Wohneinheiten.\r\n"
                                 "(Ausstattung: ")
                  + F(*q, "AUSSTATTUNG").asString().toLower() + QStringLiteral("; Baujahr: ")
                  + F(*q, "BAUJAHR").asString() + QStringLiteral("; abgabenfreier Bodenwert: ") + bodenwert
                  + QStringLiteral(" €/m²)");
    }
    q->close();
}

// --- reference value kinds --------------------------------------------------------------------

void TDM_Datenbanken::Get_IRW_Immobilienart_Bez(int ID, QString &Bezeichnung)
{
    Bezeichnung.clear();
    std::unique_ptr<data::Query> q = Create_IBQuery();
    q->sql().setText(QStringLiteral("SELECT BEZ FROM N_IRW_IMMOBILIENART WHERE ID = :ID"));
    q->paramByName(QStringLiteral("ID")).setValue(ID);
    q->open();
    if (!q->isEmpty())
        Bezeichnung = q->fieldAt(0).asString();
    q->close();
}
