/*
 * Builds the SQL for one lookup table from the field's properties, reads the rows into the list
 * and later writes the list's changes back. Abfrage_Aufbauen and Abfrage_Beenden enclose both
 * loading and saving: the first starts the transaction, checks the names, sets the statements and
 * opens the query, the second ends the transaction and closes the query. No transaction stays open
 * while the user edits, so saving builds everything anew from the current properties. m_gueltig
 * carries the result of the last build from loading to saving, and m_geprueft spares repeated
 * catalogue checks.
 */
#include "widgets/controls/ui/tqzibcomboedit.h"

#include "core/dialogs.h"
#include "core/listenaenderung.h"
#include "core/qzexception.h"
#include "platform/data/query.h"
#include "platform/data/rowkeeper.h"
#include "platform/data/updatesql.h"
#include "platform/firebird/database.h"
#include "platform/firebird/transaction.h"
#include "platform/text/ausnahmeprotokoll.h"
#include "widgets/controls/lookuptablecatalog.h"
#include "widgets/controls/nurliste.h"
#include "widgets/controls/ui/tformqzdbcomboedit.h"

#include <functional>

using qz::data::DataSet;

TQZIBComboEdit::TQZIBComboEdit(QWidget *parent)
    : qz::LookupComboEdit(parent)
    , m_transaction(std::make_unique<qz::fb::Transaction>())
    , m_update(std::make_unique<qz::data::UpdateSQL>())
    , m_query(std::make_unique<qz::data::Query>())
{
    // the columns of the extendable lists (N_ tables)
    DatafieldListe = QStringLiteral("BEZ");
    DatafieldSort = QStringLiteral("SORT_ORDER");
    DatafieldID = QStringLiteral("ID");
    m_transaction->setOptions(qz::fb::TransactionOptions::editing());
    m_transaction->setDefaultAction(qz::fb::TransactionAction::Rollback);
}

TQZIBComboEdit::~TQZIBComboEdit()
{
    // The query works in m_transaction, so it goes first. An exception leaving a destructor would
    // end the program, so a failing rollback is only logged.
    m_query.reset();
    if (m_database && m_transaction->isActive()) {
        try {
            m_transaction->rollback();
        } catch (...) {
            qz::Ausnahme_Protokollieren("Auswahlfeld: Zurücknehmen der Transaktion");
        }
    }
}

void TQZIBComboEdit::SetIB_Database(qz::fb::Database *database)
{
    m_database = database;
    // The key in m_geprueft does not contain the database, so names found in the previous one
    // would otherwise count as checked in this one.
    m_geprueft.clear();
}

void TQZIBComboEdit::SetIB_TableName(const QString &table)
{
    m_tableName = table;
    m_geprueft.clear();
}

void TQZIBComboEdit::SetIB_Params(const QStringList &lines)
{
    // m_geprueft can stay as it is: the column names are part of its key, so a new name leads to a
    // new check, while a new value needs none.
    if (lines.join(QLatin1Char('\n')) != m_params.join(QLatin1Char('\n')))
        m_params = lines;
}

void TQZIBComboEdit::SetQZStyle(TQZComboStyle style)
{
    m_stil = style;
    Glyph_Aktualisieren();
}

QString TQZIBComboEdit::Glyph_Name() const
{
    return m_stil == cstComboList ? QStringLiteral("QZIBBTNLIST") : qz::LookupComboEdit::Glyph_Name();
}

void TQZIBComboEdit::Dropdown_Vorbereiten(tFormQZDBComboEdit &dropdown)
{
    qz::LookupComboEdit::Dropdown_Vorbereiten(dropdown);
    dropdown.Stil = m_stil;
    dropdown.Erweiterbar = AllowChange;
}

bool TQZIBComboEdit::Datenbank_Bereit() const
{
    // m_database is a QPointer and turns null when the database object is destroyed, so this test
    // also covers a field that outlives its database.
    return m_database && m_database->isConnected() && !m_tableName.isEmpty();
}

QList<TQZIBComboEdit::Parameter> TQZIBComboEdit::Parameterliste() const
{
    QList<Parameter> liste;
    for (const QString &zeile : m_params) {
        if (zeile.trimmed().isEmpty())
            continue;
        // Only the first equals sign separates, so "A=b=c" gives the column A and the value "b=c".
        // The test below refuses a line without the sign (-1) as well as one that starts with it
        // (0). The value keeps its blanks and may be empty.
        const qsizetype gleich = zeile.indexOf(QLatin1Char('='));
        if (gleich <= 0)
            throw qz::Exception(QStringLiteral("Die Einschränkung \"%1\" des Auswahlfelds hat nicht die Form "
                                               "Spalte=Wert.")
                                    .arg(zeile));
        liste << Parameter {zeile.left(gleich).trimmed(), zeile.mid(gleich + 1)};
    }
    return liste;
}

// Every name that goes into the SQL texts must be a column of the table.
void TQZIBComboEdit::Namen_Pruefen(const QList<Parameter> &params)
{
    // ID is checked even when DatafieldID names another column, because the where clauses of the
    // row statements use ID itself.
    QStringList spalten {QStringLiteral("ID"), DatafieldID, DatafieldListe, DatafieldSort};
    if (IB_RefEnabled && !IB_RefField.isEmpty())
        spalten << IB_RefField;
    for (const Parameter &p : params)
        spalten << p.name;
    // Table and columns together form the key, for example "T|ID|ID|BEZ|SORT_ORDER" for a table T
    // with the default columns. If any of them changes, the check runs again.
    const QString schluessel = m_tableName + QLatin1Char('|') + spalten.join(QLatin1Char('|'));
    if (schluessel == m_geprueft)
        return;
    for (const QString &s : spalten)
        if (!qz::isPlainIdentifier(s.trimmed()))
            throw qz::Exception(QStringLiteral("\"%1\" ist kein zulässiger Spaltenname.").arg(s));
    qz::checkTableColumns(*m_database, *m_transaction, m_tableName, spalten);
    // Stored only after both checks have passed, so a refused name is checked and reported again
    // at the next build.
    m_geprueft = schluessel;
}

void TQZIBComboEdit::Abfrage_Aufbauen()
{
    if (!Datenbank_Bereit())
        return;
    m_query->close();
    m_update->modifySQL.clear();
    m_update->insertSQL.clear();
    m_update->deleteSQL.clear();
    m_update->refreshSQL.clear();
    // Whatever an earlier build left uncommitted is dropped here. The new transaction must be
    // running before Namen_Pruefen, which reads the catalogue in it.
    if (m_transaction->isActive())
        m_transaction->rollback();
    m_transaction->setDefaultDatabase(m_database);
    m_transaction->start();
    m_query->setDatabase(m_database);
    m_query->setTransaction(m_transaction.get());
    m_query->setUpdateObject(m_update.get());

    // False until the names have passed: if Parameterliste or Namen_Pruefen throws, the field
    // stays invalid and Liste_Speichern writes nothing.
    m_gueltig = false;
    const QList<Parameter> params = Parameterliste();
    Namen_Pruefen(params);
    const QString tabelle = m_tableName.trimmed();

    QStringList sql {QStringLiteral("SELECT * FROM"), tabelle};
    m_gueltig = true;
    bool where = false;
    if (IB_RefEnabled) {
        // An empty reference value counts as missing unless IB_RefUseEmptyString is set. The query
        // then stays closed instead of showing the rows of every reference value; the transaction
        // is already running, and Liste_Laden ends it through Abfrage_Beenden.
        if ((IB_RefValue.isEmpty() && !IB_RefUseEmptyString) || IB_RefField.isEmpty()) {
            m_gueltig = false;
            m_query->sql().setLines(sql);
            return;
        }
        // For a column R this gives "WHERE ((R = :QZ_REFWERT))", and with an empty value "WHERE
        // ((R = :QZ_REFWERT) OR (R IS NULL))". The outer brackets keep the OR together when the
        // restrictions of IB_Params follow with AND.
        QString zeile = QStringLiteral("WHERE ((%1 = :QZ_REFWERT)").arg(IB_RefField);
        zeile += IB_RefValue.isEmpty() ? QStringLiteral(" OR (%1 IS NULL))").arg(IB_RefField) : QStringLiteral(")");
        sql << zeile;
        where = true;
    }
    // the restrictions of IB_Params: the query binds their values, the
    // statements of a row the row's own columns
    const auto einschraenkung = [&](bool mitWhere, const std::function<QString(int)> &parameter) {
        // The lines A=1 and B=2 give "WHERE A = :QZ_PARAM0 AND B = :QZ_PARAM1" for the query when
        // no reference condition precedes them. Otherwise the text starts with " AND ", so it can
        // follow an existing condition.
        QString zeile;
        for (int i = 0; i < params.size(); ++i)
            zeile += (i == 0 && mitWhere ? QStringLiteral("WHERE ") : QStringLiteral(" AND "))
                     + QStringLiteral("%1 = :%2").arg(params[i].name, parameter(i));
        return zeile;
    };
    if (!params.isEmpty())
        sql << einschraenkung(!where, [](int i) { return QStringLiteral("QZ_PARAM%1").arg(i); });
    sql << QStringLiteral("ORDER BY ") + DatafieldSort;
    m_query->sql().setLines(sql);
    // The parameters come from the SQL text, so they can be set only after setLines and must be
    // set before the query opens.
    if (IB_RefEnabled)
        m_query->paramByName(QStringLiteral("QZ_REFWERT")).setAsString(IB_RefValue);
    for (int i = 0; i < params.size(); ++i)
        m_query->paramByName(QStringLiteral("QZ_PARAM%1").arg(i)).setAsString(params[i].wert);

    const bool mitRef = IB_RefEnabled;
    // Update and delete look for the row by its OLD_ values, the refresh by the current ones.
    const QString zeileAlt = einschraenkung(false, [&](int i) { return QStringLiteral("OLD_") + params[i].name; });
    const QString zeileNeu = einschraenkung(false, [&](int i) { return params[i].name; });

    QStringList del {QStringLiteral("delete from"), tabelle, QStringLiteral("where ID =:OLD_ID")};
    if (!zeileAlt.isEmpty())
        del << zeileAlt;
    m_update->deleteSQL.setLines(del);

    QStringList namen {DatafieldID, DatafieldListe, DatafieldSort};
    if (mitRef)
        namen << IB_RefField;
    QString spalten = QStringLiteral("(") + namen.join(QStringLiteral(", "));
    // Joining with ", :" puts a colon before each name but the first, which gets its own from the
    // opening "(:". The result is "(:ID, :BEZ, :SORT_ORDER" and must keep the order of the columns
    // in spalten.
    QString werte = QStringLiteral("(:") + namen.join(QStringLiteral(", :"));
    for (const Parameter &p : params) {
        spalten += QStringLiteral(", ") + p.name;
        werte += QStringLiteral(", :") + p.name;
    }
    m_update->insertSQL.setLines({QStringLiteral("insert into"), tabelle, spalten + QStringLiteral(")"),
                                  QStringLiteral("values"), werte + QStringLiteral(")")});

    QStringList mod {QStringLiteral("update"), tabelle, QStringLiteral("set"),
                     DatafieldID + QStringLiteral(" =:") + DatafieldID + QStringLiteral(","),
                     DatafieldListe + QStringLiteral(" =:") + DatafieldListe + QStringLiteral(",")};
    // The sort column takes a comma only when the reference column follows it, as the last
    // assignment must not end with one.
    if (mitRef)
        mod << DatafieldSort + QStringLiteral(" =:") + DatafieldSort + QStringLiteral(",")
            << IB_RefField + QStringLiteral(" =:") + IB_RefField;
    else
        mod << DatafieldSort + QStringLiteral(" =:") + DatafieldSort;
    mod << QStringLiteral("where ID =:OLD_ID");
    if (!zeileAlt.isEmpty())
        mod << zeileAlt;
    m_update->modifySQL.setLines(mod);

    QStringList ref {QStringLiteral("Select"), DatafieldID + QStringLiteral(","), DatafieldListe + QStringLiteral(",")};
    if (mitRef)
        ref << DatafieldSort + QStringLiteral(",") << IB_RefField;
    else
        ref << DatafieldSort;
    ref << QStringLiteral("from") << tabelle << QStringLiteral("where ID =:ID");
    if (!zeileNeu.isEmpty())
        ref << zeileNeu;
    m_update->refreshSQL.setLines(ref);

    m_query->open();
}

void TQZIBComboEdit::Abfrage_Beenden()
{
    if (!Datenbank_Bereit())
        return;
    if (m_transaction->isActive()) {
        if (ReadOnly())
            m_transaction->rollback(); // nothing was written
        else
            m_transaction->commit();
    }
    // Abfrage_Aufbauen attaches the update object again at the next build.
    m_query->setUpdateObject(nullptr);
    m_query->close();
}

void TQZIBComboEdit::Liste_Laden()
{
    // The list is emptied first, so an incomplete restriction shows no rows rather than those of
    // the previous one.
    Liste().Leeren();
    try {
        Abfrage_Aufbauen();
        if (m_query->isActive()) {
            DataSet &q = *m_query;
            qz::data::Field &id = q.fieldByName(DatafieldID);
            qz::data::Field &text = q.fieldByName(DatafieldListe);
            qz::data::Field &sort = q.fieldByName(DatafieldSort);
            for (qz::data::Walk walk(q); !q.eof(); q.next())
                Liste().Hinzufuegen(id.asInteger(), text.asString(), sort.asInteger());
        }
        Abfrage_Beenden();
    } catch (...) {
        m_query->close();
        if (m_transaction->isActive())
            m_transaction->rollback();
        // Liste_Geladen is called on the failing path too, before the exception goes on to the
        // caller.
        Liste_Geladen();
        throw;
    }
    Liste_Geladen();
}

void TQZIBComboEdit::Liste_Speichern()
{
    // Read before Gespeichert takes the mark down; the catch below sets it again when writing
    // fails.
    const bool geaendert = Liste().Geaendert;
    Liste().Gespeichert();
    if (!geaendert || ReadOnly() || !m_gueltig || !AllowChange || m_stil == cstComboList || !Datenbank_Bereit())
        return;
    try {
        Abfrage_Aufbauen();
        if (!m_query->isActive() || !m_transaction->isActive())
            return;
        const QList<Parameter> params = Parameterliste();
        const auto neueZeile = [&](DataSet &rows) {
            rows.fieldByName(DatafieldID)
                .setAsInteger(qz::nextLookupKey(*m_database, *m_transaction, m_tableName, IB_StoredProcName));
            // A new row takes the reference value and the values of IB_Params; without them it
            // would not meet the restriction of the query and would be gone from the list after
            // the next loading.
            if (IB_RefEnabled)
                rows.fieldByName(IB_RefField).setAsString(IB_RefValue);
            for (const Parameter &p : params)
                rows.fieldByName(p.name).setAsString(p.wert);
        };
        m_sync.apply(Liste(), *m_query, {DatafieldID, DatafieldListe, DatafieldSort}, neueZeile);
        // The commit belongs inside the try: if it fails, the changes stay marked and the message
        // to the other lists is not sent.
        Abfrage_Beenden();
    } catch (...) {
        // The row in work is cancelled before the query closes. The rollback then takes back the
        // rows already posted, so the changes are written together or not at all.
        if (m_query->isEditing())
            m_query->cancel();
        m_query->close();
        if (m_transaction->isActive())
            m_transaction->rollback();
        Liste().Geaendert_Melden(); // still to be written
        throw;
    }
    // the other copies of the list show the rows at once
    qz::Listenaenderung::Melden(m_tableName);
}

void TQZIBComboEdit::Verlassen_Pruefen()
{
    if (m_stil != cstComboList || ReadOnly())
        return;
    // The typed text is compared with the entries and with the value the field had on entering.
    // Unless the result is Behalten, the field takes p.wert, after a message if there is one.
    QStringList eintraege;
    Liste().In_Strings(eintraege);
    const qz::Nur_Liste_Pruefung p = qz::Nur_Liste_Pruefen(text(), Wert_Beim_Betreten(), eintraege);
    if (p.folge == qz::Nur_Liste_Pruefung::Behalten)
        return;
    if (!p.meldung.isEmpty())
        qz::MessageDlg(p.meldung, qz::MessageType::Information, qz::DialogButton::Ok);
    Wert_Setzen(p.wert);
}
