/*
 * Keeps an editable combo box in step with one database field and reads its items through a query
 * and a transaction of its own. Changes of the field arrive through the link and are shown by
 * Anzeigen; the user's text goes back to the field through the link's update. m_zeigt is set while
 * the code itself changes the text, so that this does not count as input. Gaining the focus opens
 * the query and fills the items; losing it writes the input, then checks the choice, then closes
 * the query.
 */
#include "widgets/controls/ui/tqz_dbcombobox.h"

#include "core/db_utils.h"
#include "core/dialogs.h"
#include "platform/data/query.h"
#include "platform/data/rowkeeper.h"
#include "platform/firebird/transaction.h"
#include "widgets/controls/nurliste.h"
#include "widgets/controls/ui/qzdatenfeld.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

TQZ_DBComboBox::TQZ_DBComboBox(QWidget *parent)
    : TQZ_Feldanbindung(parent)
    , m_transaction(std::make_unique<qz::fb::Transaction>(nullptr, qz::fb::TransactionOptions::lists()))
    , m_query(std::make_unique<qz::data::Query>())
{
    setEditable(true);
    // By default an editable QComboBox adds a typed text to its items on Enter; here the items
    // come from the table only.
    setInsertPolicy(QComboBox::NoInsert);
    m_link->onDataChange = [this] { Anzeigen(); };
    m_link->onActiveChange = [this] { Anzeigen(); };
    m_link->onUpdateData = [this] {
        if (qz::data::Field *f = m_link->field())
            f->setText(currentText());
    };
    // This signal also comes from setEditText and clear, hence the test of m_zeigt.
    connect(this, &QComboBox::currentTextChanged, this, [this] {
        if (m_zeigt)
            return;
        m_eingabe = true;
        Eingabe_Beginnen([this] { Anzeigen(); });
    });
    // activated comes only from a choice by the user, which is written at once instead of on
    // leaving.
    connect(this, qOverload<int>(&QComboBox::activated), this,
            [this] { qz::Eingabe_Schreiben([this] { m_link->updateRecord(); }, this); });
}

TQZ_DBComboBox::~TQZ_DBComboBox()
{
    m_query->close();
    if (m_transaction->isActive())
        m_transaction->rollback();
}

void TQZ_DBComboBox::SetReadOnly(bool on)
{
    m_link->setReadOnly(on);
    Anzeigen();
}

void TQZ_DBComboBox::SetIB_TableName(const QString &name)
{
    if (name != m_tableName)
        m_tableName = name;
}

bool TQZ_DBComboBox::Datenbank_Bereit() const
{
    // m_database is a QPointer and turns null when the database object is deleted, so the box may
    // outlive it.
    return m_database && m_database->isConnected() && !m_tableName.isEmpty();
}

void TQZ_DBComboBox::Anzeigen()
{
    qz::data::Field *f = m_link->field();
    m_zeigt = true;
    setEditText(f ? f->text() : QString());
    m_zeigt = false;
    if (QLineEdit *e = lineEdit())
        e->setReadOnly(!m_link->canModify());
}

void TQZ_DBComboBox::Abfrage_Oeffnen()
{
    if (!Datenbank_Bereit())
        return;
    // A query or transaction left open by an earlier entry is ended first, so each opening starts
    // a new transaction.
    m_query->close();
    m_transaction->setDefaultDatabase(m_database);
    if (m_transaction->isActive())
        m_transaction->rollback();
    m_transaction->start();
    m_query->setDatabase(m_database);
    m_query->setTransaction(m_transaction.get());
    QStringList sql {QStringLiteral("SELECT * FROM"), m_tableName};
    // An empty IB_RefValue lifts the restriction and lists all rows. With table T, IB_RefField R
    // and DatafieldSort S the full text is SELECT * FROM T WHERE R = :REFWERT ORDER BY S. The
    // value goes in as a parameter, so quotes in it need no escaping.
    const bool einschraenken = IB_RefEnabled && !IB_RefValue.isEmpty() && !IB_RefField.isEmpty();
    if (einschraenken)
        sql << QStringLiteral("WHERE ") + IB_RefField + QStringLiteral(" = :REFWERT");
    if (!DatafieldSort.isEmpty())
        sql << QStringLiteral("ORDER BY ") + DatafieldSort;
    m_query->sql().setLines(sql);
    if (einschraenken)
        m_query->paramByName(QStringLiteral("REFWERT")).setAsString(IB_RefValue);
    m_query->open();
}

// The items are read anew; an empty field stays empty until the user
// chooses (the box never stores an item nobody chose).
void TQZ_DBComboBox::Items_Fuellen()
{
    m_zeigt = true;
    clear();
    setEditText(QString());
    if (m_query->isActive()) {
        qz::data::Field &liste = m_query->fieldByName(DatafieldListe);
        for (qz::data::Walk walk(*m_query); !m_query->eof(); m_query->next())
            addItem(liste.asString());
    }
    m_zeigt = false;
    // The first item added to an empty QComboBox becomes the current one and fills the edit line;
    // Anzeigen puts the field's value back.
    if (!m_link->isModified())
        Anzeigen();
}

void TQZ_DBComboBox::Abfrage_Schliessen()
{
    // Without a ready database nothing is closed here; the next successful opening or the
    // destructor does it.
    if (!Datenbank_Bereit())
        return;
    if (m_transaction->isActive())
        m_transaction->commit();
    m_query->setUpdateObject(nullptr);
    m_query->close();
}

void TQZ_DBComboBox::Feld_Setzen(const QString &text)
{
    m_zeigt = true;
    setEditText(text);
    m_zeigt = false;
    qz::data::Field *f = m_link->field();
    if (f && m_link->dataSet()) {
        // The data set is put into editing before the field is written. The box shows the new text
        // even when no field is bound.
        Edit_DataSet(*m_link->dataSet());
        f->setAsString(text);
    }
}

void TQZ_DBComboBox::Feld_Leeren()
{
    m_zeigt = true;
    setEditText(QString());
    m_zeigt = false;
    qz::data::Field *f = m_link->field();
    if (f && m_link->dataSet()) {
        Edit_DataSet(*m_link->dataSet());
        f->clear();
    }
}

void TQZ_DBComboBox::Auswahl_Pruefen()
{
    if (m_style != cstComboList || m_link->isReadOnly())
        return;
    QStringList eintraege;
    for (int i = 0; i < count(); ++i)
        eintraege << itemText(i);
    // the user's input counts: without it the text is the field's value
    const QString text = currentText();
    // If A was there on entering and the user typed B, the check gets B and A. Without input it
    // gets the same text twice, so the field's value counts as held from the start.
    const qz::Nur_Liste_Pruefung p = qz::Nur_Liste_Pruefen(text, m_eingabe ? m_beimBetreten : text, eintraege);
    if (p.folge == qz::Nur_Liste_Pruefung::Behalten)
        return;
    if (!p.meldung.isEmpty())
        qz::MessageDlg(p.meldung, qz::MessageType::Information, qz::DialogButton::Ok);
    if (p.wert.isEmpty())
        Feld_Leeren();
    else
        Feld_Setzen(p.wert);
}

void TQZ_DBComboBox::focusInEvent(QFocusEvent *e)
{
    QComboBox::focusInEvent(e);
    if (m_fokus)
        return; // back from the drop-down or from another window
    m_fokus = true;
    m_eingabe = false;
    // Remembered before the items are filled, as filling changes the text.
    m_beimBetreten = currentText();
    qz::Eingabe_Schreiben([this] {
        Abfrage_Oeffnen();
        Items_Fuellen();
    });
}

void TQZ_DBComboBox::focusOutEvent(QFocusEvent *e)
{
    QComboBox::focusOutEvent(e);
    if (!m_fokus || qz::Nur_Fensterwechsel(e))
        return;
    if (m_link->isModified() && !qz::Eingabe_Schreiben([this] { m_link->updateRecord(); }, this)) {
        // m_fokus stays true, so the returning focus neither reads the items again nor replaces
        // m_beimBetreten.
        setFocus();
        return;
    }
    m_fokus = false;
    qz::Eingabe_Schreiben([this] { Auswahl_Pruefen(); });
    qz::Eingabe_Schreiben([this] { Abfrage_Schliessen(); });
    // Cleared only now, because Auswahl_Pruefen still reads it.
    m_eingabe = false;
}

void TQZ_DBComboBox::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape && m_link->isModified()) {
        m_link->reset();
        // The input is taken back, so the check on leaving must not treat the text as typed.
        m_eingabe = false;
        e->accept();
        return;
    }
    QComboBox::keyPressEvent(e);
}
