/*
 * Holds the text row of one topic and the complete list of selection texts open for editing, both
 * on one transaction. Oeffnen starts that transaction when needed and may be called again to
 * change the topic. Schliessen ends the work with a commit, and the destructor calls it as well.
 */
#include "lookup/ttextbausteine.h"

#include "platform/data/datasource.h"
#include "platform/data/query.h"
#include "platform/data/updatesql.h"
#include "platform/firebird/transaction.h"
#include "platform/text/ausnahmeprotokoll.h"

using namespace qz;

TTextbausteine::TTextbausteine(fb::Database &Datenbank, QObject *owner)
    : QObject(owner)
    , IBTransaction_Nachschlag(std::make_unique<fb::Transaction>(&Datenbank))
    , Table_TEXTBAUSTEINE(std::make_unique<data::Query>(&Datenbank, IBTransaction_Nachschlag.get()))
    , Table_TEXTBAUSTEINE_AUSWAHL(std::make_unique<data::Query>(&Datenbank, IBTransaction_Nachschlag.get()))
    , DS_TEXTBAUSTEINE(new data::DataSource(Table_TEXTBAUSTEINE.get(), this))
    , DS_TEXTBAUSTEINE_AUSWAHL(new data::DataSource(Table_TEXTBAUSTEINE_AUSWAHL.get(), this))
    , m_update(std::make_unique<data::UpdateSQL>(QStringLiteral("N_TEXTBAUSTEINE")))
    , m_auswahlUpdate(std::make_unique<data::UpdateSQL>(QStringLiteral("N_TEXTBAUSTEINE_AUSWAHL")))
{
    IBTransaction_Nachschlag->setDefaultAction(fb::TransactionAction::Commit);
    Table_TEXTBAUSTEINE->setObjectName(QStringLiteral("Table_TEXTBAUSTEINE"));
    Table_TEXTBAUSTEINE->sql().setText(QStringLiteral("select * from N_TEXTBAUSTEINE WHERE ID=:ID"));
    Table_TEXTBAUSTEINE->setUpdateObject(m_update.get());
    Table_TEXTBAUSTEINE_AUSWAHL->setObjectName(QStringLiteral("Table_TEXTBAUSTEINE_AUSWAHL"));
    Table_TEXTBAUSTEINE_AUSWAHL->sql().setText(QStringLiteral("select * from N_TEXTBAUSTEINE_AUSWAHL"));
    // New selection texts draw their ID from this generator. The topic query has no such setting,
    // as its rows are keyed by the topic number.
    Table_TEXTBAUSTEINE_AUSWAHL->generatorField = {QStringLiteral("ID"), QStringLiteral("G_N_TEXTBAUSTEINE_AUSWAHL")};
    Table_TEXTBAUSTEINE_AUSWAHL->setUpdateObject(m_auswahlUpdate.get());
}

TTextbausteine::~TTextbausteine()
{
    // A failure while closing is logged here, since it must not leave the destructor.
    try {
        Schliessen();
    } catch (...) {
        qz::Ausnahme_Protokollieren("Textbausteine: Schließen beim Abbau");
    }
}

void TTextbausteine::Oeffnen(int Thema)
{
    if (!IBTransaction_Nachschlag->isActive())
        IBTransaction_Nachschlag->start();
    Table_TEXTBAUSTEINE_AUSWAHL->open();
    // Only the topic query is closed, so that it runs again with the new ID; the selection list is
    // not closed on a change of topic. A topic without a row gives an open but empty dataset.
    Table_TEXTBAUSTEINE->close();
    Table_TEXTBAUSTEINE->paramByName(QStringLiteral("ID")).setValue(Thema);
    Table_TEXTBAUSTEINE->open();
    Table_TEXTBAUSTEINE->first();
}

void TTextbausteine::Schliessen()
{
    Table_TEXTBAUSTEINE_AUSWAHL->close();
    Table_TEXTBAUSTEINE->close();
    // The check lets a second call, such as the destructor's after an explicit close, pass without
    // a commit.
    if (IBTransaction_Nachschlag->isActive())
        IBTransaction_Nachschlag->commit();
}
