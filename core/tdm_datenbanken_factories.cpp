// Query, transaction and key factories of the central data module, and its
// dataset helpers.

#include "core/betragsfelder.h"
#include "core/db_utils.h"
#include "core/dienste_datenbanken.h"
#include "core/tdm_datenbanken.h"
#include "core/tibquerytransaction.h"
#include "core/wertebereiche.h"
#include "core/zeichensatzpruefung.h"
#include "platform/data/query.h"
#include "platform/data/sqlconnection.h"
#include "platform/data/storedproc.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "platform/text/numberformat.h"

using namespace qz;

std::unique_ptr<data::Query> TDM_Datenbanken::Create_IBQuery()
{
    return std::make_unique<data::Query>(IBDatabase_Quendra, IBTransaction_Edit.get());
}

std::unique_ptr<fb::Statement> TDM_Datenbanken::Create_IBSQL()
{
    return std::make_unique<fb::Statement>(IBDatabase_Quendra, IBTransaction_Edit.get());
}

std::unique_ptr<data::StoredProc> TDM_Datenbanken::Create_IBStoredProc()
{
    return std::make_unique<data::StoredProc>(IBDatabase_Quendra, IBTransaction_Edit.get());
}

std::unique_ptr<fb::Transaction> TDM_Datenbanken::Create_IBTransaction()
{
    auto t = std::make_unique<fb::Transaction>(IBDatabase_Quendra);
    t->setDefaultAction(fb::TransactionAction::Rollback);
    return t;
}

std::unique_ptr<TIBQueryTransaction> TDM_Datenbanken::Create_IBQueryTransaction()
{
    return std::make_unique<TIBQueryTransaction>(IBDatabase_Quendra);
}

std::unique_ptr<data::Query> TDM_Datenbanken::Create_SQLQuery()
{
    auto q = std::make_unique<data::Query>(SQLConnectionQuendra);
    q->setAutoCommit(true);
    return q;
}

QString TDM_Datenbanken::Next_Key_SQL(const QString &Prozedur)
{
    return QStringLiteral("SELECT GEN FROM ") + Prozedur.toUpper().trimmed();
}

qz::Dienste &TDM_Datenbanken::Dienste()
{
    if (!m_dienste)
        m_dienste = std::make_unique<Datenbanken_Dienste>(*this);
    return m_dienste->Satz();
}

int TDM_Datenbanken::Get_Next_Key(const QString &Prozedur)
{
    std::unique_ptr<fb::Statement> s = Create_IBSQL();
    s->setSql(Next_Key_SQL(Prozedur));
    s->execute();
    const int key = static_cast<int>(s->asInteger(0));
    s->close();
    return key;
}

int TDM_Datenbanken::Get_Next_Key_DBX(const QString &Prozedur)
{
    std::unique_ptr<data::Query> q = Create_SQLQuery();
    q->sql().setText(Next_Key_SQL(Prozedur));
    q->open();
    const int key = q->fieldAt(0).asInteger();
    q->close();
    return key;
}

int TDM_Datenbanken::Get_Anzahl(const QString &Tabelle, const QString &Bedingung, const QString &Bedingung2)
{
    data::Query &q = *IBQuery_Count;
    q.close();
    QStringList lines {QStringLiteral("SELECT COUNT(*) BANZ FROM"), Tabelle, QStringLiteral("WHERE ") + Bedingung};
    if (!Bedingung2.isEmpty())
        lines << QStringLiteral("AND ") + Bedingung2;
    q.sql().setLines(lines);
    q.open();
    const int n = q.fieldByName(QStringLiteral("BANZ")).asInteger();
    q.close();
    return n;
}

namespace {

// Whether the dataset's fields got what `kennung` names already: the fields
// stay while the dataset's columns do, so a dataset opened again on the
// same columns keeps what it got at its first opening. Marks them as
// having got it.
bool Felder_Schon_Eingerichtet(data::DataSet &DataSet, const char *kennung)
{
    if (DataSet.property(kennung).toULongLong() == DataSet.fieldsVersion())
        return true;
    DataSet.setProperty(kennung, QVariant::fromValue(DataSet.fieldsVersion()));
    return false;
}

} // namespace

void TDM_Datenbanken::Set_Zahlenfeld_Filter(data::DataSet &DataSet)
{
    if (Felder_Schon_Eingerichtet(DataSet, "qz_zahlenfelder")) {
        DataSet.refreshControls();
        return;
    }
    for (int i = 0; i < DataSet.fieldCount(); ++i) {
        data::Field &f = DataSet.fieldAt(i);
        if (f.isFloat())
            f.onSetText = &TDM_Datenbanken::Zahlenfeld_SetText;
    }
    // every contract dataset passes here when it opens: its amounts show as
    // amounts (250.000,50), not as the bare value, also in a contract opened
    // for viewing, whose controls get no later event
    Set_Betragsformate(DataSet);
    DataSet.refreshControls();
}

void TDM_Datenbanken::Zahlenfeld_SetText(data::Field &Field, const QString &Text)
{
    if (!Field.isNumeric()) {
        Field.assignText(Text);
        return;
    }
    // thousands separators, blanks and the currency vanish; any other
    // character makes the input no number, which is said, not dropped
    QString rest = Text;
    rest.remove(QStringLiteral("EUR"), Qt::CaseInsensitive);
    for (const QChar c : rest)
        if (!c.isDigit() && c != QLatin1Char('-') && c != text::kDecimalSeparator && c != text::kThousandSeparator
            && !c.isSpace() && c != QChar(0x20AC))
            throw data::DataSetError(QStringLiteral("\"%1\" ist keine gültige Zahl. Bitte geben Sie nur Ziffern, "
                                                    "ein Minuszeichen und ein Komma ein.")
                                         .arg(Text.trimmed()));
    rest.removeIf([](QChar c) { return c.isSpace() || c == QChar(0x20AC); });
    // a point stands only between thousands: "310.50" is no 31.050
    if (!text::removeThousandSeparators(rest, rest))
        throw data::DataSetError(QStringLiteral("\"%1\" ist keine gültige Zahl. Der Punkt trennt nur Tausender "
                                                "(1.234,50), die Nachkommastellen folgen dem Komma.")
                                     .arg(Text.trimmed()));
    Field.assignText(rest);
}

void TDM_Datenbanken::PLZ_SetText(data::Field &Field, const QString &Text)
{
    // other characters are dropped, but one the database cannot hold and a
    // control character are named, as in any other field: dropped
    // silently, they would leave the clerk an edit that shows what the field
    // does not hold
    Zeichensatzpruefung::Pruefe(Field, Text);
    if (const QString grund = Wertebereiche::Textgrund(Text, 0); !grund.isEmpty())
        throw Wertebereiche::Fehler(Wertebereiche::Feldname(Field), grund);
    QString rest;
    for (const QChar c : Text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            rest += c;
    Field.assignText(rest);
}

void TDM_Datenbanken::Set_Anzeigeformate_Ertrag(data::DataSet &DataSet)
{
    if (!DataSet.isActive())
        return;
    if (Felder_Schon_Eingerichtet(DataSet, "qz_ertragsformate")) {
        DataSet.refreshControls();
        return;
    }
    static const char *const betraege[] = {
        "KOSTEN_BETRIEB",    "KOSTEN_BETRIEB_QM",    "KOSTEN_INST", "KOSTEN_INST_QM", "KOSTEN_VERW", "KOSTEN_VERW_QM",
        "MIETAUSFALLWAGNIS", "MIETAUSFALLWAGNIS_QM", "SCHOENHEIT",  "SCHOENHEIT_QM",  "WERT_QM"};
    static const char *const prozente[] = {"ASSISTENT_PROZENT", "ASSISTENT_ZUSCHLAG", "KOSTEN_BETRIEB_PROZ",
                                           "KOSTEN_INST_PROZ",  "KOSTEN_VERW_PROZ",   "MIETAUSFALLWAGNIS_PROZ",
                                           "SCHOENHEIT_PROZ"};
    for (const char *f : betraege)
        Set_Format_Betrag(DataSet, QString::fromLatin1(f));
    for (const char *f : prozente)
        Set_Format_Prozent(DataSet, QString::fromLatin1(f));
    DataSet.refreshControls();
}
