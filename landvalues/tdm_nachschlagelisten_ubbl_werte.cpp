// The editable in-memory lists of standard land values, reference values
// and reference-value kinds of TDM_Nachschlagelisten_ubbl.

#include "landvalues/tdm_nachschlagelisten_ubbl.h"

#include "core/dialogs.h"
#include "landvalues/brw_liste.h"
#include "lookup/generatorschluessel.h"
#include "platform/data/clientdataset.h"
#include "platform/data/datasource.h"
#include "platform/data/query.h"
#include "platform/data/updatesql.h"
#include "platform/text/dateformat.h"

#include <QDate>
#include <QRegularExpression>

using namespace qz;

namespace {

// Shows a modal-style notice with a single OK button; the beforePost handlers and Pruefe_Recht
// call it just before they abort, so the user learns why the change did not go through.
void Information(const QString &text)
{
    MessageRequest r;
    r.text = text;
    r.type = MessageType::Information;
    r.buttons = DialogButton::Ok;
    Dialogs::current().message(r);
}

// Turns the day number in STICHTAG into the date in CALC_STICHTAG, counting from 30 December 1899
// as day 0: 45292 becomes 1 January 2024. An empty day number gives an empty date, not the base
// date. It is the onCalcFields handler of three lists, so each of them must supply a STICHTAG
// column.
void Kalenderdatum(data::DataSet &ds)
{
    const data::Field &tag = ds.fieldByName(QStringLiteral("STICHTAG"));
    data::Field &datum = ds.fieldByName(QStringLiteral("CALC_STICHTAG"));
    if (tag.isNull())
        datum.clear();
    else
        datum.setAsDate(QDate(1899, 12, 30).addDays(tag.asInteger()));
}

// Counts a text of nothing but blanks as empty, like null, so a zone made of spaces does not get
// past the mandatory-field checks.
bool Leer(const data::DataSet &ds, const char *feld)
{
    const data::Field &f = ds.fieldByName(QString::fromLatin1(feld));
    return f.isNull() || f.asString().trimmed().isEmpty();
}

// Builds the statement of the joined list, one row per reference value with the columns of its
// kind beside it. Both tables have an ID, so the value's key is renamed IDIRW and plain ID stays
// the key of the kind. The handlers that look for a value's twin therefore search IDIRW here and
// ID in cdsIRWListe.
QString IRW_Alle_Sql()
{
    QStringList a = {QStringLiteral("a.ID IDIRW"), QStringLiteral("a.IRW_ART"), QStringLiteral("a.STICHTAG")};
    for (int n = 1; n <= 12; ++n)
        a << QStringLiteral("a.W%1").arg(n);
    a << QStringLiteral("a.WERT") << QStringLiteral("a.ZONE") << QStringLiteral("b.BEZ") << QStringLiteral("b.ID");
    // Adds one numbered group of twelve columns of the kind; "M%1_ART" yields b.M1_ART to
    // b.M12_ART.
    auto gruppe = [&](const char *muster) {
        for (int n = 1; n <= 12; ++n)
            a << QStringLiteral("b.") + QString::fromLatin1(muster).arg(n);
    };
    for (const char *m : {"M%1", "M%1_ART", "M%1_FORMEL", "M%1_GRUPPE", "M%1_QUELLE"})
        gruppe(m);
    a << QStringLiteral("b.SORT_ORDER") << QStringLiteral("b.VERGLEICHSGROESSE");
    for (const char *m : {"M%1_CBRUNDEN", "M%1_STELLENRUNDEN", "M%1_NSL", "M%1_DATUMSWERT"})
        gruppe(m);
    // The inner join drops a reference value whose IRW_ART is null or matches no kind, so the
    // joined list can hold fewer rows than cdsIRWListe.
    return QStringLiteral("select ") + a.join(QStringLiteral(", "))
           + QStringLiteral("\nfrom N_IMMOBILIENRICHTWERTE a join N_IRW_IMMOBILIENART b on a.IRW_ART = b.ID\n"
                            "ORDER BY a.ZONE, a.STICHTAG");
}

// The columns the joined list takes over from a reference value and from
// its kind.
QStringList Spalten_Wert()
{
    QStringList l = {QStringLiteral("ZONE"), QStringLiteral("STICHTAG"), QStringLiteral("IRW_ART"),
                     QStringLiteral("WERT")};
    for (int n = 1; n <= 12; ++n)
        l << QStringLiteral("W%1").arg(n);
    return l;
}

// Gives 60 names, M1 to M12 first, then M1_ART to M12_ART and so on. They are called the same in
// cdsIRWArt and in the joined list, which lets Abgleich_IRWListe_Alle copy them by name.
QStringList Spalten_Art()
{
    QStringList l;
    for (const char *m : {"M%1", "M%1_ART", "M%1_FORMEL", "M%1_GRUPPE", "M%1_QUELLE"})
        for (int n = 1; n <= 12; ++n)
            l << QString::fromLatin1(m).arg(n);
    return l;
}

} // namespace

// Guards inserting, editing and deleting in the value lists: without the right to change lookup
// lists the user gets a message and the operation is aborted. The check is skipped while
// m_abgleich is set, so a change mirrored into the twin list raises no second message.
void TDM_Nachschlagelisten_ubbl::Pruefe_Recht()
{
    if (m_abgleich || !m_dm || m_dm->Recht_Change_Nachschlag)
        return;
    Information(QStringLiteral("Sie haben keine Berechtigung die Daten zu verändern."));
    data::abortOperation();
}

// Wires up the value lists: sources, keys, extra fields and event handlers. The queries, update
// objects, client data sets and data sources must already exist, because they are dereferenced
// here, and the lookup lists must be reachable through Liste() for the lookup fields.
void TDM_Nachschlagelisten_ubbl::Richte_Wertlisten_Ein()
{
    cdsBRWListe->setObjectName(QStringLiteral("cdsBRWListe"));
    cdsIRWListe->setObjectName(QStringLiteral("cdsIRWListe"));
    cdsIRWArt->setObjectName(QStringLiteral("cdsIRWArt"));
    cdsIRWListe_Alle->setObjectName(QStringLiteral("cdsIRWListe_Alle"));
    for (data::Query *q : {m_brwQuelle.get(), m_irwQuelle.get(), m_irwArtQuelle.get(), m_irwAlleQuelle.get()})
        q->setAutoCommit(true);
    // The standard land values carry no ID; zone and key date together identify a row, so one zone
    // can appear once for each key date.
    cdsBRWListe->setProvider(m_brwQuelle.get());
    cdsBRWListe->setKeyFields(QStringLiteral("ZONE;STICHTAG"));
    cdsBRWListe->setUpdateObject(m_brwUpdate.get());
    cdsIRWListe->setProvider(m_irwQuelle.get());
    cdsIRWListe->setUpdateObject(m_irwUpdate.get());
    cdsIRWArt->setProvider(m_irwArtQuelle.get());
    cdsIRWArt->setUpdateObject(m_irwArtUpdate.get());
    // The joined list gets no update object and has no save method. What is changed in it reaches
    // the database only through cdsIRWListe, which is why the two lists are mirrored.
    cdsIRWListe_Alle->setProvider(m_irwAlleQuelle.get());
    cdsIRWListe_Alle->setKeyFields(QStringLiteral("IDIRW"));
    m_irwQuelle->sql().setText(
        QStringLiteral("select a.ID, a.IRW_ART, a.STICHTAG, a.W1, a.W10, a.W11, a.W12, a.W2, a.W3, a.W4, a.W5, a.W6, "
                       "a.W7, a.W8, a.W9, a.WERT, a.ZONE, a.AKTUALISIEREN from N_IMMOBILIENRICHTWERTE a ORDER BY "
                       "a.ZONE, a.STICHTAG"));
    m_irwArtQuelle->sql().setText(QStringLiteral("select * from N_IRW_IMMOBILIENART ORDER BY SORT_ORDER"));
    m_irwAlleQuelle->sql().setText(IRW_Alle_Sql());

    // the key date as a date; the names of the referenced codes
    for (data::ClientDataSet *l : {cdsBRWListe.get(), cdsIRWListe.get(), cdsIRWListe_Alle.get()}) {
        l->declareField(QStringLiteral("CALC_STICHTAG"), data::FieldKind::Calculated, data::FieldType::Date);
        l->onCalcFields = Kalenderdatum;
    }
    struct Nachschlag {
        const char *feld;
        const char *schluessel;
        const char *liste;
    };
    static const Nachschlag kNachschlag[] = {
        {"LU_BAUWEISE", "BAUWEISE", "IBQuery_N_BAUWEISE"},
        {"LU_ENTWICKLUNGSSTUFE", "ENTWICKLUNGSSTUFE", "IBQuery_N_ENTWICKLUNGSSTUFE"},
        {"LU_ART", "ART", "IBQuery_N_ART_BAUL_NUTZ"},
        {"LU_MASS", "MASS_TEXT", "IBQuery_N_MASS_BAUL_NUTZUNG"},
        {"LU_MASS_2", "MASS_TEXT_2", "IBQuery_N_MASS_BAUL_NUTZUNG"},
        {"LU_BASITUATION", "BASITUATION", "IBQuery_N_ERSCHL_BEITRAG"},
        {"LU_BA_ZUSTAND_BEITRAEGE", "BA_ZUSTAND_BEITRAEGE", "IBQuery_N_ERSCHL_BEITRAG"},
        {"LU_BW_GS_NACHBAR", "BW_GS_NACHBAR", "IBQuery_N_BW_GS"},
        {"LU_ART_ERG", "ART_ERG", "IBQuery_ZN_ART_BAUL_NUTZ"},
    };
    // Each lookup field shows the BEZ of the row whose ID equals the code column. With BAUWEISE =
    // 3, LU_BAUWEISE shows the BEZ of row 3 of IBQuery_N_BAUWEISE. Two code columns may share one
    // list, as MASS_TEXT and MASS_TEXT_2 do.
    for (const Nachschlag &n : kNachschlag) {
        data::Field &f = cdsBRWListe->declareField(QString::fromLatin1(n.feld), data::FieldKind::Lookup,
                                                   data::FieldType::String, 100);
        f.lookupDataSet = Liste(QString::fromLatin1(n.liste));
        f.keyFields = QString::fromLatin1(n.schluessel);
        f.lookupKeyFields = QStringLiteral("ID");
        f.lookupResultField = QStringLiteral("BEZ");
    }
    // These fields are stored with the row and not computed by onCalcFields, which sets only
    // CALC_STICHTAG; Abgleich_IRWListe_Alle writes them.
    for (int n = 1; n <= 12; ++n)
        cdsIRWListe_Alle->declareField(QStringLiteral("LU_M%1").arg(n), data::FieldKind::InternalCalc,
                                       data::FieldType::String, 100);
    cdsIRWListe_Alle->declareField(QStringLiteral("LU_VERGLEICHSGROESSE"), data::FieldKind::InternalCalc,
                                   data::FieldType::String, 100);

    // the rights to change lookup lists
    for (data::ClientDataSet *l : {cdsBRWListe.get(), cdsIRWListe.get(), cdsIRWArt.get()}) {
        // For cdsIRWListe the beforeDelete set here is replaced further down by a handler that
        // also removes the twin, so that one has to call Pruefe_Recht itself.
        l->beforeInsert = [this](data::DataSet &) { Pruefe_Recht(); };
        l->beforeEdit = l->beforeInsert;
        l->beforeDelete = l->beforeInsert;
    }

    // defaults and mandatory fields
    cdsBRWListe->afterInsert = [this](data::DataSet &ds) {
        // GetLast_Stichtag returns -1 on an error; the key date then stays empty and beforePost
        // refuses the row until the user enters one. A date already present is kept, which matters
        // because the same handler also runs after an edit begins.
        const int letzter = GetLast_Stichtag();
        if (letzter >= 0 && ds.fieldByName(QStringLiteral("STICHTAG")).isNull())
            ds.fieldByName(QStringLiteral("STICHTAG")).setAsInteger(letzter);
        // A null code becomes 0 only if its list really has an entry 0; otherwise the row would
        // point to a code that does not exist. Each null column costs one query through
        // Hat_Code_Null, while filled columns cost none.
        for (const BRW_Codevorgabe &v : kBRW_Codevorgaben) {
            data::Field &f = ds.fieldByName(QString::fromLatin1(v.Spalte));
            if (f.isNull() && Hat_Code_Null(v))
                f.setAsInteger(0);
        }
    };
    cdsBRWListe->afterEdit = cdsBRWListe->afterInsert;
    // Zone and key date form the key of this list, so a row missing either one is stopped before
    // it is posted.
    cdsBRWListe->beforePost = [](data::DataSet &ds) {
        if (Leer(ds, "ZONE") || Leer(ds, "STICHTAG")) {
            Information(QStringLiteral("Die Felder \"Zone (BRW-Nr)\" und \"Stichtag\" dürfen nicht leer sein."));
            data::abortOperation();
        }
    };
    // The supplementary kinds of use depend on the kind of use, so a new ART narrows their list at
    // once.
    cdsBRWListe->declareField(QStringLiteral("ART")).onChange = [this](data::Field &f) {
        Filter_ZN_Art_Baul_Nutz(f.asInteger());
    };
    // Not run during mirroring: Abgleich_IRWListe copies the key date from the joined row right
    // after its append, so a default here would only cost a query.
    auto irwStichtag = [this](data::DataSet &ds) {
        if (m_abgleich)
            return;
        const int letzter = GetLast_Stichtag();
        if (letzter >= 0 && ds.fieldByName(QStringLiteral("STICHTAG")).isNull())
            ds.fieldByName(QStringLiteral("STICHTAG")).setAsInteger(letzter);
    };
    cdsIRWListe->afterEdit = irwStichtag;
    // a new row's key from the table's generator, past rows keyed elsewhere
    // (imported or loaded with keys of their own): a lagging generator would
    // hand out the key of a row already there
    const auto neuer_Schluessel = [this](data::DataSet &ds, const char *tabelle) {
        ds.fieldByName(QStringLiteral("ID"))
            .setAsInteger(lookup::Naechster_Schluessel(m_dm->IBDatabase_Quendra, m_dm->IBTransaction_Edit.get(),
                                                       QString::fromLatin1(tabelle)));
    };
    // Unlike cdsBRWListe, this list has a single key column, which is drawn as soon as the row is
    // created; the twin row is later found by it.
    cdsIRWListe->afterInsert = [neuer_Schluessel, irwStichtag](data::DataSet &ds) {
        neuer_Schluessel(ds, "N_IMMOBILIENRICHTWERTE");
        irwStichtag(ds);
    };
    cdsIRWListe->beforePost = [](data::DataSet &ds) {
        if (Leer(ds, "ZONE") || Leer(ds, "STICHTAG") || Leer(ds, "IRW_ART")) {
            Information(QStringLiteral(
                "Die Felder \"Zone (IRW-Nr)\", \"Stichtag\" und \"Immobilienart\" dürfen nicht leer sein."));
            data::abortOperation();
        }
    };
    cdsIRWArt->afterInsert = [neuer_Schluessel](data::DataSet &ds) { neuer_Schluessel(ds, "N_IRW_IMMOBILIENART"); };

    // the reference list and the joined list stay alike
    cdsIRWListe->afterPost = [this](data::DataSet &) { Abgleich_IRWListe_Alle(); };
    // Takes the place of the plain rights check set above, hence the call to Pruefe_Recht first: a
    // refused deletion must leave the twin alone. The twin goes before the row itself, while the
    // current row still supplies its ID. With m_abgleich set, the deletion came from the twin and
    // is not sent back.
    cdsIRWListe->beforeDelete = [this](data::DataSet &) {
        Pruefe_Recht();
        if (!m_abgleich)
            Loesche_Zwilling(*cdsIRWListe_Alle, QStringLiteral("IDIRW"),
                             cdsIRWListe->fieldByName(QStringLiteral("ID")).value());
    };
    cdsIRWListe_Alle->afterPost = [this](data::DataSet &) { Abgleich_IRWListe(); };
    // The counterpart for the joined list: it removes the row from cdsIRWListe, whose pending
    // deletion Speichern_IRWListe then writes to the database.
    cdsIRWListe_Alle->beforeDelete = [this](data::DataSet &) {
        if (!m_abgleich)
            Loesche_Zwilling(*cdsIRWListe, QStringLiteral("ID"),
                             cdsIRWListe_Alle->fieldByName(QStringLiteral("IDIRW")).value());
    };
    // Hands the editor the names of the kinds anew after a post, but only while its definitions
    // are visible. The names are read by row index, so the list's current row need not be moved.
    cdsIRWArt->afterPost = [this](data::DataSet &) {
        if (IRW_Bearbeitung && IRW_Bearbeitung->Sichtbar() && IRW_Bearbeitung->Definitionen_Sichtbar()) {
            QStringList arten;
            for (int i = 0; i < cdsIRWArt->recordCount(); ++i)
                arten << cdsIRWArt->valueAt(i, cdsIRWArt->fieldByName(QStringLiteral("BEZ"))).toString();
            IRW_Bearbeitung->Fuelle_Immobilienarten(arten);
        }
    };

    // the editors follow the lists
    for (data::DataSource *s : {DS_BRW_Liste, DS_IRW_Liste, DS_IRW_Art, DS_IRW_Liste_Alle})
        connect(s, &data::DataSource::dataEvent, this, [this](data::DataEvent e, data::Field *) {
            // Only a change of the edit state or opening and closing can alter the save buttons;
            // other events, such as moving between rows, are ignored.
            if (e == data::DataEvent::UpdateState || e == data::DataEvent::ActiveChange)
                Editorzustand();
        });
    cdsBRWListe->afterScroll = [this](data::DataSet &ds) {
        if (!BRW_Bearbeitung || !BRW_Bearbeitung->Sichtbar())
            return;
        const data::Field &d = ds.fieldByName(QStringLiteral("CALC_STICHTAG"));
        BRW_Bearbeitung->Zeige_Stichtag(d.isNull() ? QString() : text::dateToStr(d.asDate()));
    };
    // Brings the editor in line with the row just reached. Without an IRW_ART the characteristics
    // are emptied. With one, the name comes from cdsIRWArt, so that list has to be open; otherwise
    // the editor is given an empty name.
    cdsIRWListe->afterScroll = [this](data::DataSet &ds) {
        if (!IRW_Bearbeitung || !IRW_Bearbeitung->Sichtbar())
            return;
        const data::Field &d = ds.fieldByName(QStringLiteral("CALC_STICHTAG"));
        IRW_Bearbeitung->Zeige_Stichtag(d.isNull() ? QString() : text::dateToStr(d.asDate()));
        const data::Field &art = ds.fieldByName(QStringLiteral("IRW_ART"));
        QString bez;
        if (!art.isNull() && cdsIRWArt->isActive())
            bez = cdsIRWArt->lookup(QStringLiteral("ID"), {art.value()}, QStringLiteral("BEZ")).toString();
        IRW_Bearbeitung->Setze_Immobilienart(bez);
        if (art.isNull())
            IRW_Bearbeitung->Leere_Merkmale();
        else
            IRW_Bearbeitung->Zeige_Merkmale(bez);
    };
}

// Sets both save buttons whichever list raised the event, since all four data sources share this
// handler. The editor pointers are null while no editor exists, and an invisible editor is left
// alone.
void TDM_Nachschlagelisten_ubbl::Editorzustand()
{
    if (BRW_Bearbeitung && BRW_Bearbeitung->Sichtbar())
        BRW_Bearbeitung->Speichern_Aktiv(cdsBRWListe->isEditing());
    if (IRW_Bearbeitung && IRW_Bearbeitung->Sichtbar())
        IRW_Bearbeitung->Speichern_Aktiv(cdsIRWListe->isEditing());
}

// --- open, save, close ----------------------------------------------------------------------

void TDM_Nachschlagelisten_ubbl::Open_BRWListe()
{
    Open_BRWListe(
        {QStringLiteral("select ART, AUFWUCHS, BASITUATION, BAUWEISE, BAUW_VOLLGESCHOSSE, BA_ZUSTAND_BEITRAEGE, "
                        "BEITRAEGE, BREITE, ENTWICKLUNGSSTUFE, ERSCHLVERHAELTNISSE, FLAECHE, GEMARKUNGSSCHLUESSEL, "
                        "GK_H, GK_R, GUETEKLASSE, HAENGIGKEIT, MASS_FAKT, MASS_FAKT_2,"),
         QStringLiteral(" MASS_TEXT, MASS_TEXT_2, SONSTIGE, STICHTAG, TIEFE, VERFAHRENSGRUND, WERT, WERTZAHL, ZONE, "
                        "LAGEQUALITAET, BODENPREISINDEX_GEBIET, GEBIETSGLIEDERUNG,"),
         QStringLiteral(" GEMEINDE, ZONENBEZEICHNUNG, BW_GS_NACHBAR, ART_ERG"),
         QStringLiteral(" from N_BODENRICHTWERTE"), QStringLiteral(" ORDER BY ZONE, STICHTAG")});
}

// The list is closed before its statement is exchanged and then read afresh. A statement passed in
// must return ZONE, STICHTAG, ART and the code columns, because the handlers and lookup fields
// reach for them by name.
void TDM_Nachschlagelisten_ubbl::Open_BRWListe(const QStringList &Anweisung)
{
    cdsBRWListe->close();
    m_brwQuelle->sql().setLines(Anweisung);
    cdsBRWListe->open();
}

namespace {

// Writes the pending changes of a value list, all or nothing.
void Speichere(data::ClientDataSet &liste, data::UpdateSQL &update)
{
    // Makes saving a closed or unchanged list a harmless no-op, so callers need not check first.
    if (!liste.isActive() || liste.changeCount() == 0)
        return;
    // The update statements are generated from the list as it stands now, so this has to come
    // before the changes are applied.
    update.generateFor(liste);
    liste.applyUpdates(0);
}

} // namespace

void TDM_Nachschlagelisten_ubbl::Speichern_BRWListe()
{
    Speichere(*cdsBRWListe, *m_brwUpdate);
}

void TDM_Nachschlagelisten_ubbl::Close_BRWListe()
{
    cdsBRWListe->close();
}

void TDM_Nachschlagelisten_ubbl::Open_IRWListe()
{
    // Closing first makes a repeated call read both lists again. The kinds are not opened here;
    // names and characteristics need Open_IRWArt as well.
    Close_IRWListe();
    cdsIRWListe->open();
    cdsIRWListe_Alle->open();
    // The field selection list is read in this shared transaction, which may already be running
    // for other lists, so it is started only when idle. Close_IRWListe closes the list but does
    // not end the transaction.
    if (!IBTransaction_Nach_UBBL->isActive())
        IBTransaction_Nach_UBBL->start();
    Liste(QStringLiteral("IBQueryN_Feldauswahl_Feld"))->open();
}

void TDM_Nachschlagelisten_ubbl::Speichern_IRWListe()
{
    Speichere(*cdsIRWListe, *m_irwUpdate);
}

void TDM_Nachschlagelisten_ubbl::Close_IRWListe()
{
    cdsIRWListe->close();
    cdsIRWListe_Alle->close();
    Liste(QStringLiteral("IBQueryN_Feldauswahl_Feld"))->close();
}

void TDM_Nachschlagelisten_ubbl::Open_IRWArt()
{
    cdsIRWArt->close();
    cdsIRWArt->open();
}

void TDM_Nachschlagelisten_ubbl::Speichern_IRWArt()
{
    Speichere(*cdsIRWArt, *m_irwArtUpdate);
}

void TDM_Nachschlagelisten_ubbl::Close_IRWArt()
{
    cdsIRWArt->close();
}

// Deletes straight in the table, past cdsBRWListe and its handlers. An open list goes on showing
// the old rows until Open_BRWListe reads them again.
void TDM_Nachschlagelisten_ubbl::Loesche_Alle_BRW()
{
    std::unique_ptr<data::Query> q = m_dm->Create_SQLQuery();
    q->sql().setText(QStringLiteral("delete from N_BODENRICHTWERTE"));
    q->execSQL();
}

void TDM_Nachschlagelisten_ubbl::Loesche_Alle_IRW()
{
    std::unique_ptr<data::Query> q = m_dm->Create_SQLQuery();
    q->sql().setText(QStringLiteral("delete from N_IMMOBILIENRICHTWERTE"));
    q->execSQL();
}

// --- sorting ----------------------------------------------------------------------------------

void TDM_Nachschlagelisten_ubbl::Sortiere(data::ClientDataSet &Liste, const QString &Felder, bool Aufsteigend)
{
    // Dropping the index first brings back the order of the statement, which is also the result
    // when no fields are given.
    Liste.setIndexName(QString());
    if (Felder.trimmed().isEmpty())
        return;
    int letzte = 0;
    static const QRegularExpression aut(QStringLiteral("^AUT_(\\d{1,3})"), QRegularExpression::CaseInsensitiveOption);
    // Reuses an index with the same field text and direction. Sorting by ZONE ascending creates
    // AUT_1, then descending AUT_2, and ascending again finds AUT_1. The text is compared as it
    // stands, so "ZONE;STICHTAG" and "STICHTAG;ZONE" are different sorts.
    for (const data::ClientDataSet::IndexDef &d : Liste.indexDefs()) {
        if (d.fields == Felder && d.descending == !Aufsteigend) {
            Liste.setIndexName(d.name);
            return;
        }
        const QRegularExpressionMatch m = aut.match(d.name);
        if (m.hasMatch())
            letzte = m.captured(1).toInt();
    }
    const QString name = QStringLiteral("AUT_%1").arg(letzte + 1);
    Liste.addIndex(name, Felder, true, !Aufsteigend);
    Liste.setIndexName(name);
}

void TDM_Nachschlagelisten_ubbl::Sortiere_BRWListe(const QString &Felder, bool Aufsteigend)
{
    Sortiere(*cdsBRWListe, Felder, Aufsteigend);
}

void TDM_Nachschlagelisten_ubbl::Sortiere_IRWListe_Alle(const QString &Felder, bool Aufsteigend)
{
    Sortiere(*cdsIRWListe_Alle, Felder, Aufsteigend);
}

bool TDM_Nachschlagelisten_ubbl::Hat_Code_Null(const BRW_Codevorgabe &Vorgabe)
{
    if (!m_dm)
        return false;
    std::unique_ptr<data::Query> q = m_dm->Create_SQLQuery();
    q->sql().setText(BRW_Code_Null_Abfrage(Vorgabe));
    q->open();
    // The first column of the statement is read as a number; no row or a value of 0 means that the
    // list has no entry 0.
    const bool da = !q->isEmpty() && q->fieldAt(0).asInteger() > 0;
    q->close();
    return da;
}

// --- kinds and twins ---------------------------------------------------------------------------

void TDM_Nachschlagelisten_ubbl::Get_IRWArt_Bezeichnung(int ID, QString &Bezeichnung)
{
    // With the kinds closed, Bezeichnung keeps what the caller put in; with them open, an unknown
    // ID empties it. The name is read from the database and not from cdsIRWArt, so a renamed kind
    // shows its old name here until it is saved.
    if (!cdsIRWArt->isActive())
        return;
    std::unique_ptr<data::Query> q = m_dm->Create_SQLQuery();
    q->sql().setText(QStringLiteral("SELECT BEZ FROM N_IRW_IMMOBILIENART WHERE ID = :ID"));
    q->paramByName(QStringLiteral("ID")).setValue(ID);
    q->open();
    Bezeichnung = q->isEmpty() ? QString() : q->fieldAt(0).asString();
    q->close();
}

// Deletes the matching row of the other list. A closed list or a missing row is no error, as the
// joined list need not hold every value.
void TDM_Nachschlagelisten_ubbl::Loesche_Zwilling(data::ClientDataSet &Liste, const QString &Schluessel,
                                                  const QVariant &Wert)
{
    if (!Liste.isActive() || !Liste.locate(Schluessel, Wert))
        return;
    // The deletion fires the other list's beforeDelete, which would otherwise look for a twin in
    // turn. The flag is cleared on an exception too; left set, it would switch off the mirroring
    // and the rights check from then on.
    m_abgleich = true;
    try {
        Liste.deleteRecord();
    } catch (...) {
        m_abgleich = false;
        throw;
    }
    m_abgleich = false;
}

// Runs after a post in cdsIRWListe and carries the row into the joined list, adding it there or
// updating it. A closed joined list needs nothing, as it reads its rows when opened.
void TDM_Nachschlagelisten_ubbl::Abgleich_IRWListe_Alle()
{
    if (m_abgleich || !cdsIRWListe_Alle->isActive())
        return;
    data::ClientDataSet &wert = *cdsIRWListe;
    data::ClientDataSet &alle = *cdsIRWListe_Alle;
    const QVariant id = wert.fieldByName(QStringLiteral("ID")).value();
    m_abgleich = true;
    try {
        if (!alle.locate(QStringLiteral("IDIRW"), id)) {
            alle.append();
            alle.fieldByName(QStringLiteral("ID")).setValue(id);
            alle.fieldByName(QStringLiteral("IDIRW")).setValue(id);
        } else {
            alle.edit();
        }
        for (const QString &s : Spalten_Wert())
            alle.fieldByName(s).setValue(wert.fieldByName(s).value());
        // the kind: as the editor shows it, else by the row's kind
        const bool editor = IRW_Bearbeitung && IRW_Bearbeitung->Sichtbar();
        // The locate makes the kind the current row of cdsIRWArt, and the copying below reads from
        // that row. A visible editor decides by the name it shows, otherwise IRW_ART does. With
        // the kinds closed nothing is found.
        bool artGefunden = false;
        if (cdsIRWArt->isActive()) {
            if (editor)
                artGefunden = cdsIRWArt->locate(QStringLiteral("BEZ"), IRW_Bearbeitung->Immobilienart());
            else
                artGefunden =
                    cdsIRWArt->locate(QStringLiteral("ID"), wert.fieldByName(QStringLiteral("IRW_ART")).value());
        }
        // The editor's texts are taken even if its kind was not found in the list. The loop stops
        // at the shorter of twelve and the number of names supplied, so a short list leaves the
        // remaining LU_M fields as they were.
        if (editor) {
            const QStringList merkmale = IRW_Bearbeitung->Merkmale();
            for (int n = 1; n <= 12 && n <= merkmale.size(); ++n)
                alle.fieldByName(QStringLiteral("LU_M%1").arg(n)).setAsString(merkmale.at(n - 1));
            alle.fieldByName(QStringLiteral("BEZ")).setAsString(IRW_Bearbeitung->Immobilienart());
        } else if (artGefunden) {
            alle.fieldByName(QStringLiteral("BEZ")).setValue(cdsIRWArt->fieldByName(QStringLiteral("BEZ")).value());
        }
        // Without a kind these columns are left untouched. VERGLEICHSGROESSE holds a field number
        // that is translated into a name; a null number gives an empty text.
        if (artGefunden) {
            QString name;
            const data::Field &vg = cdsIRWArt->fieldByName(QStringLiteral("VERGLEICHSGROESSE"));
            if (!vg.isNull())
                m_dm->Get_Feldbezeichnung(vg.asInteger(), name);
            alle.fieldByName(QStringLiteral("LU_VERGLEICHSGROESSE")).setAsString(name);
            for (const QString &s : Spalten_Art())
                alle.fieldByName(s).setValue(cdsIRWArt->fieldByName(s).value());
        }
        // The post fires this list's own afterPost, which calls Abgleich_IRWListe; m_abgleich is
        // still set and makes it return at once.
        alle.post();
    } catch (...) {
        m_abgleich = false;
        throw;
    }
    m_abgleich = false;
}

// The opposite direction, after a post in the joined list: a value missing from cdsIRWListe is
// added there. If the key is already present, the row is only made current and its columns are not
// copied.
void TDM_Nachschlagelisten_ubbl::Abgleich_IRWListe()
{
    if (m_abgleich || !cdsIRWListe->isActive())
        return;
    data::ClientDataSet &alle = *cdsIRWListe_Alle;
    data::ClientDataSet &wert = *cdsIRWListe;
    const QVariant id = alle.fieldByName(QStringLiteral("IDIRW")).value();
    if (wert.locate(QStringLiteral("ID"), id))
        return;
    m_abgleich = true;
    try {
        wert.append();
        // The append has already run afterInsert, which drew a fresh key from the generator. It
        // must be overwritten with the key of the joined row, or the two rows would no longer find
        // each other.
        wert.fieldByName(QStringLiteral("ID")).setValue(id);
        for (const QString &s : Spalten_Wert())
            wert.fieldByName(s).setValue(alle.fieldByName(s).value());
    } catch (...) {
        m_abgleich = false;
        throw;
    }
    m_abgleich = false;
}
