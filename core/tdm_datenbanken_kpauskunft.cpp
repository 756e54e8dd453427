// The log of the purchase-price information documents (KAUFPREISAUSKUNFT):
// one dataset appends an entry, one lists the entries of a period.

#include "core/db_utils.h"
#include "core/tdm_datenbanken.h"
#include "platform/data/datasource.h"
#include "platform/data/query.h"
#include "platform/data/updatesql.h"
#include "platform/firebird/transaction.h"
#include "platform/text/ausnahmeprotokoll.h"

#include <QDebug>

using namespace qz;

namespace {

// The search kind of a result list as the log window names it.
QString teilmarktText(int teilmarkt)
{
    // Several codes share one text: 7, 8 and 11 to 14 all give "Erbbaurecht", 9 and 10
    // "Erbbaugrundstück". A code without a case, such as 15, yields a null string, so the list
    // shows an empty cell instead of an error.
    switch (teilmarkt) {
    case 1: return QStringLiteral("unbebautes baureifes Land");
    case 2: return QStringLiteral("bebaute Grundstücke");
    case 3: return QStringLiteral("werdendes Bauland");
    case 4: return QStringLiteral("land- und forstw. Flächen");
    case 5: return QStringLiteral("Wohnungseigentum");
    case 6: return QStringLiteral("Teileigentum");
    case 7:
    case 8:
    case 11:
    case 12:
    case 13:
    case 14: return QStringLiteral("Erbbaurecht");
    case 9:
    case 10: return QStringLiteral("Erbbaugrundstück");
    case 19: return QStringLiteral("sonstige Flächen");
    case 201: return QStringLiteral("freie Selektion");
    default: return QString();
    }
}

} // namespace

// Both queries read the same table but run in separate transactions, so restarting the one for
// writing leaves an open list alone. The two transactions must exist before this call, because
// their raw pointers are handed over here.
void TDM_Datenbanken::Erzeuge_KP_Auskunft()
{
    IBQuery_KP_Auskunft = std::make_unique<data::Query>(IBDatabase_Quendra, IBTransaction_KP_Auskunft.get());
    IBQuery_KP_Auskunft->setObjectName(QStringLiteral("IBQuery_KP_Auskunft"));
    IBQuery_KP_Auskunft->sql().setText(QStringLiteral("SELECT * FROM KAUFPREISAUSKUNFT"));
    // The query gets only a raw pointer; the member owns the update object and has to keep it as
    // long as the query uses it.
    m_kpAuskunftUpdate = std::make_unique<data::UpdateSQL>(QStringLiteral("KAUFPREISAUSKUNFT"));
    IBQuery_KP_Auskunft->setUpdateObject(m_kpAuskunftUpdate.get());
    IBQuery_KP_Auskunft->generatorField = {QStringLiteral("ID"), QStringLiteral("G_KAUFPREISAUSKUNFT")};
    IBQuery_KP_Auskunft->afterInsert = [this](data::DataSet &) { IBQuery_KP_AuskunftAfterInsert(); };
    // Editing shares the insert handler. It fills only null fields, so an entry keeps its first
    // date and user.
    IBQuery_KP_Auskunft->afterEdit = [this](data::DataSet &) { IBQuery_KP_AuskunftAfterInsert(); };

    IBQuery_KP_Auskunft_Suche =
        std::make_unique<data::Query>(IBDatabase_Quendra, IBTransaction_KP_Auskunft_Suche.get());
    data::Query &suche = *IBQuery_KP_Auskunft_Suche;
    suche.setObjectName(QStringLiteral("IBQuery_KP_Auskunft_Suche"));
    // Both bounds are inclusive, and Von and Bis need values before the query is opened.
    suche.sql().setLines({QStringLiteral("SELECT * FROM KAUFPREISAUSKUNFT"), QStringLiteral("WHERE ERSTELLT_AM>=:Von"),
                          QStringLiteral("AND ERSTELLT_AM<=:Bis")});
    // The table has no such columns; the handler set below computes both texts for each row.
    suche.declareField(QStringLiteral("CALC_TEILMARKT"), data::FieldKind::Calculated, data::FieldType::String, 50);
    suche.declareField(QStringLiteral("CALC_TEXTDOKUMENT"), data::FieldKind::Calculated, data::FieldType::String, 10);
    suche.onCalcFields = [this](data::DataSet &) { IBQuery_KP_Auskunft_SucheCalcFields(); };
    suche.afterOpen = [this](data::DataSet &) { IBQuery_KP_Auskunft_SucheAfterOpen(); };
    DS_KP_Auskunft_Suche = new data::DataSource(&suche, this);
    DS_KP_Auskunft_Suche->setObjectName(QStringLiteral("DS_KP_Auskunft_Suche"));
}

void TDM_Datenbanken::Protokolliere_Kaufpreisauskunft(int Suchart, int Anzahl_Vertraege, int Dokumentart)
{
    fb::Transaction &t = *IBTransaction_KP_Auskunft;
    data::Query &q = *IBQuery_KP_Auskunft;
    // A failed open further down leaves before the guard exists, so its transaction is still
    // active at the next call and is dropped here.
    if (t.isActive())
        t.rollback();
    t.start();
    q.close();
    try {
        q.open();
    } catch (...) {
        qWarning().noquote() << "SQL:" << q.sql().text();
        throw;
    }
    // From here on, every way out of the method, an exception included, cancels an unposted row,
    // commits and closes, in that order. The destructor catches its own errors, since one escaping
    // during unwinding would end the program.
    struct Abschliessen {
        fb::Transaction &t;
        data::Query &q;
        ~Abschliessen()
        {
            // also after a refused post: the entry is simply missing
            try {
                if (q.isEditing())
                    q.cancel();
                if (t.isActive())
                    t.commit();
                q.close();
            } catch (...) {
                qz::Ausnahme_Protokollieren("Kaufpreisauskunft: Schließen des Protokolls");
            }
        }
    } abschliessen {t, q};
    // the new row goes in where the cursor stands: the log's rows need not
    // be fetched for it
    q.insert();
    // The insert has already run the handler that sets ERSTELLT_AM and ERSTELLT_VON, so just these
    // three values are left to fill.
    q.fieldByName(QStringLiteral("TEILMARKT")).setAsInteger(Suchart);
    q.fieldByName(QStringLiteral("ANZAHL_VERTRAEGE")).setAsInteger(Anzahl_Vertraege);
    q.fieldByName(QStringLiteral("ART")).setAsInteger(Dokumentart);
    Post_DataSet(q);
}

void TDM_Datenbanken::IBQuery_KP_AuskunftAfterInsert()
{
    data::Query &q = *IBQuery_KP_Auskunft;
    data::Field &am = q.fieldByName(QStringLiteral("ERSTELLT_AM"));
    if (am.isNull())
        am.setAsDate(QDate::currentDate());
    data::Field &von = q.fieldByName(QStringLiteral("ERSTELLT_VON"));
    if (von.isNull())
        von.setAsString(Benutzer_Name);
}

void TDM_Datenbanken::IBQuery_KP_Auskunft_SucheCalcFields()
{
    data::Query &q = *IBQuery_KP_Auskunft_Suche;
    const data::Field &teilmarkt = q.fieldByName(QStringLiteral("TEILMARKT"));
    q.fieldByName(QStringLiteral("CALC_TEILMARKT"))
        .setAsString(teilmarkt.isNull() ? QString() : teilmarktText(teilmarkt.asInteger()));
    const data::Field &art = q.fieldByName(QStringLiteral("ART"));
    QString dokument;
    // 1 reads "intern", 2 "extern"; null or another number leaves the text empty.
    if (!art.isNull() && art.asInteger() == 1)
        dokument = QStringLiteral("intern");
    else if (!art.isNull() && art.asInteger() == 2)
        dokument = QStringLiteral("extern");
    q.fieldByName(QStringLiteral("CALC_TEXTDOKUMENT")).setAsString(dokument);
}

void TDM_Datenbanken::IBQuery_KP_Auskunft_SucheAfterOpen()
{
    data::Query &q = *IBQuery_KP_Auskunft_Suche;
    // Going to the last row makes the query fetch them all, so that recordCount covers the whole
    // period; first() then puts the list back at its top.
    q.last();
    q.first();
    // The callback is optional and is skipped while none is set.
    if (KP_Auskunft_Anzahl_Anzeigen)
        KP_Auskunft_Anzahl_Anzeigen(q.recordCount());
}
