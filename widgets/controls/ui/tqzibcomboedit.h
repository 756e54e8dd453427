#pragma once

#include "platform/data/types.h"
#include "widgets/controls/ui/lookupcomboedit.h"

#include <QPointer>
#include <QStringList>

#include <memory>

namespace qz::fb {
class Database;
class Transaction;
} // namespace qz::fb
namespace qz::data {
class Query;
class UpdateSQL;
} // namespace qz::data

// Extendable selection field that reads and writes its lookup table
// (IB_TableName on IB_Database) itself, in a transaction of its own. The
// list may be restricted to the rows whose IB_RefField holds IB_RefValue
// and by the "COLUMN=value" lines of IB_Params, which new rows also take.
// Field rights make it list-only (QZStyle cstComboList); AllowChange (the
// user's right to change selection lists) decides whether the user may
// change the list.
//
// Table and column names come from the window's properties and are checked
// against the database catalogue before use; values travel as parameters.
// Only the user's own changes are written back (see qz::LookupListSync), and
// new rows take their keys from IB_StoredProcName, else the table's key
// procedure p_<TABLE> or generator G_<TABLE>.
class TQZIBComboEdit : public qz::LookupComboEdit
{
    Q_OBJECT
    Q_PROPERTY(bool AllowChange MEMBER AllowChange)
    Q_PROPERTY(TQZComboStyle QZStyle READ QZStyle WRITE SetQZStyle)
    Q_PROPERTY(int QZIDErweiterteRechte MEMBER QZIDErweiterteRechte)
public:
    explicit TQZIBComboEdit(QWidget *parent = nullptr);
    ~TQZIBComboEdit() override;

    qz::fb::Database *IB_Database() const { return m_database; }
    void SetIB_Database(qz::fb::Database *database);
    QString IB_TableName() const { return m_tableName; }
    void SetIB_TableName(const QString &table);
    bool IB_RefEnabled = false;
    QString IB_RefField;
    QString IB_RefValue; // set by the window at run time
    bool IB_RefUseEmptyString = false; // an empty value matches empty and NULL
    qz::data::FieldType IB_RefFieldType = qz::data::FieldType::String; // kept with the form
    QString IB_StoredProcName; // gives the key of a new row
    const QStringList &IB_Params() const { return m_params; }
    void SetIB_Params(const QStringList &lines); // "COLUMN=value" per line
    bool AllowChange = true;
    TQZComboStyle QZStyle() const { return m_stil; }
    void SetQZStyle(TQZComboStyle style);
    int QZIDErweiterteRechte = 0; // field ID of the field rights

    void Liste_Laden() override;
    // Writes the user's changes (not read-only, AllowChange, cstStandard,
    // complete restriction, with changes only).
    void Liste_Speichern() override;

    // Builds and opens the list query in a newly started own transaction;
    // an incomplete restriction leaves it closed and invalid.
    void Abfrage_Aufbauen();
    // Commits the own transaction and closes the list query.
    void Abfrage_Beenden();
    // False after a build found an incomplete restriction.
    bool Abfrage_Gueltig() const { return m_gueltig; }
    qz::data::Query &Abfrage() const { return *m_query; }

protected:
    bool Liste_Aenderbar() const override { return !ReadOnly() && AllowChange && m_stil == cstStandard; }
    bool Nur_Auswahlliste() const override { return m_stil == cstComboList; }
    bool Ruecknahme_Erlaubt() const override { return !ReadOnly() && AllowChange; }
    void Dropdown_Vorbereiten(tFormQZDBComboEdit &dropdown) override;
    void Verlassen_Pruefen() override;
    QString Glyph_Name() const override;

private:
    struct Parameter {
        QString name;
        QString wert;
    };
    QList<Parameter> Parameterliste() const;
    bool Datenbank_Bereit() const;
    void Namen_Pruefen(const QList<Parameter> &params);

    QPointer<qz::fb::Database> m_database;
    QString m_tableName;
    QStringList m_params;
    TQZComboStyle m_stil = cstStandard;
    std::unique_ptr<qz::fb::Transaction> m_transaction;
    std::unique_ptr<qz::data::UpdateSQL> m_update;
    std::unique_ptr<qz::data::Query> m_query;
    bool m_gueltig = true;
    QString m_geprueft; // the names last found in the catalogue
};
