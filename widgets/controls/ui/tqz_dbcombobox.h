#pragma once

#include "platform/firebird/database.h"
#include "widgets/controls/ui/qztypes.h"
#include "widgets/controls/ui/tqz_feldanbindung.h"

#include <QComboBox>
#include <QPointer>

#include <memory>

namespace qz::data {
class Query;
} // namespace qz::data
namespace qz::fb {
class Transaction;
} // namespace qz::fb

// Combo box bound to a text field whose items come from a table: on every
// entry it reads the column DatafieldListe of IB_TableName (optionally only
// the rows where IB_RefField equals IB_RefValue) in the order DatafieldSort
// and holds its query open while it has the focus. With cstComboList only
// items are accepted (qz::Nur_Liste_Pruefen): a value the field held when
// entered stays, typed text is corrected to the item it names, or to the
// first item after a message.
class TQZ_DBComboBox : public TQZ_Feldanbindung<QComboBox>
{
    Q_OBJECT
    Q_PROPERTY(TQZ_EditType QZ_EditType READ QZ_EditType WRITE setQZ_EditType)
    Q_PROPERTY(qz::data::DataSource *DataSource READ DataSource WRITE SetDataSource)
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    Q_PROPERTY(QString IB_TableName READ IB_TableName WRITE SetIB_TableName)
    Q_PROPERTY(QString DatafieldListe MEMBER DatafieldListe)
    Q_PROPERTY(QString DatafieldSort MEMBER DatafieldSort)
    Q_PROPERTY(bool IB_RefEnabled MEMBER IB_RefEnabled)
    Q_PROPERTY(QString IB_RefField MEMBER IB_RefField)
    Q_PROPERTY(QString IB_RefValue MEMBER IB_RefValue)
    Q_PROPERTY(QString IB_RefFieldType MEMBER IB_RefFieldType)
    Q_PROPERTY(TQZComboStyle QZStyle READ QZStyle WRITE SetQZStyle)
    Q_PROPERTY(int QZIDErweiterteRechte MEMBER QZIDErweiterteRechte)
public:
    explicit TQZ_DBComboBox(QWidget *parent = nullptr);
    ~TQZ_DBComboBox() override;

    TQZ_EditType QZ_EditType() const { return m_editType; }
    void setQZ_EditType(TQZ_EditType type) { m_editType = type; }

    void SetReadOnly(bool on);

    qz::fb::Database *IB_Database() const { return m_database; }
    void SetIB_Database(qz::fb::Database *database) { m_database = database; }
    QString IB_TableName() const { return m_tableName; }
    void SetIB_TableName(const QString &name);
    TQZComboStyle QZStyle() const { return m_style; }
    void SetQZStyle(TQZComboStyle style) { m_style = style; }

    QString DatafieldListe;
    QString DatafieldSort = QStringLiteral("SORT_ORDER");
    bool IB_RefEnabled = false;
    QString IB_RefField;
    QString IB_RefValue; // set by the window at run time
    QString IB_RefFieldType = QStringLiteral("string"); // kept with the form
    int QZIDErweiterteRechte = 0; // kept with the form

    qz::data::Query &Abfrage() const { return *m_query; }

    // The steps of entering and leaving.
    void Abfrage_Oeffnen();
    void Items_Fuellen();
    void Abfrage_Schliessen();
    // The list-only check of leaving.
    void Auswahl_Pruefen();

protected:
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    bool Datenbank_Bereit() const;
    void Anzeigen();
    void Feld_Setzen(const QString &text);
    void Feld_Leeren();

    TQZ_EditType m_editType = ttEdit;
    TQZComboStyle m_style = cstStandard;
    QPointer<qz::fb::Database> m_database;
    QString m_tableName;
    std::unique_ptr<qz::fb::Transaction> m_transaction;
    std::unique_ptr<qz::data::Query> m_query;
    bool m_zeigt = false;
    bool m_eingabe = false; // the user changed the text since entering
    QString m_beimBetreten; // the text when entered
    bool m_fokus = false;
};
