#pragma once

#include "widgets/forms/ui/tform_stddlg.h"

#include <QPointer>

#include <memory>

class QAbstractButton;
class QPlainTextEdit;
class QPushButton;
namespace qz {
class Datenbankdienst;
struct Dienste;
class Vertragssitzung;
} // namespace qz
namespace qz::data {
class DataSet;
class Field;
class Query;
class UpdateSQL;
} // namespace qz::data

// The editor of one MEMOFELDER text whose key the caller's integer field
// holds. The caller sets the caption, the field and the text-module group
// and shows it modally. Shown, it opens the text of that key for editing,
// or a new text when the field is empty; "&OK" posts the text and writes
// its key into the field; "&Löschen" empties the text after a question and
// posts it the same way; any other close discards what was not posted.
// Nothing is written for a read-only contract.
class TForm_BRW_Anp_Memo : public TForm_StdDlg
{
    Q_OBJECT
public:
    // The text is read and written in the open contract's edit transaction.
    explicit TForm_BRW_Anp_Memo(qz::Dienste &Dienste, QWidget *owner = nullptr);
    ~TForm_BRW_Anp_Memo() override;

    // The field that holds the text's MEMOFELDER.ID and its row.
    void Setze_Memo_ID_Feld(qz::data::DataSet *Datensatz, const QString &Feld);
    int Textbaustein_Gruppe = -1;

    QPlainTextEdit *Memo;
    QPushButton *Button_Textbausteine;
    QPushButton *Button_Loeschen;
    qz::data::Query &Text() const { return *m_text; }

    // The glyph of a remark button: a filled note when the text whose key
    // the field holds is not empty.
    static void Notiz_Button_Aktualisieren(qz::Datenbankdienst &Datenbank, const qz::data::Field &Feld,
                                           QAbstractButton &Button);

    void FormShow() override;
    void done(int r) override;
    void Loeschen();
    void Textbausteine();

private:
    bool Bearbeitbar() const;
    bool Speichern();
    qz::Datenbankdienst &m_datenbank;
    qz::Vertragssitzung &m_vertrag;
    QPointer<qz::data::DataSet> m_besitzer;
    QString m_feld;
    std::unique_ptr<qz::data::UpdateSQL> m_update;
    std::unique_ptr<qz::data::Query> m_text;
};
