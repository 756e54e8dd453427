#pragma once

#include "contract/ui/tform_zeilendlg.h"
#include "core/dienste.h"

class QPlainTextEdit;
class QToolButton;
namespace qz::data {
class DataSource;
class Field;
} // namespace qz::data

// The remarks of the open contract: one memo field (TEXT of a memo row,
// NOTIZ of a parcel ...) with the text-module button, which offers the
// stored text modules of a topic or, for the contract remarks, the
// suitability remark. The caller sets the memo's data source and field,
// the topic and the kind of the button, hides the button when it offers
// none, and shows the dialog modally. While it is shown the memo's row is
// being edited: "&OK" posts it (a refused post is shown and the dialog
// stays open), any other close discards the edits. Nothing is written for
// a read-only contract.
class TForm_Bemerkungen : public TForm_ZeilenDlg
{
    Q_OBJECT
public:
    explicit TForm_Bemerkungen(qz::Dienste &Dienste, QWidget *owner = nullptr);

    QPlainTextEdit *DBMemo1;
    QToolButton *GD_Sb_Textbausteine;

    // Topic of the text modules (row ID of N_TEXTBAUSTEINE); 0 after creation.
    int Textbaustein_ID = 0;
    // The button opens the suitability remark instead of the picker.
    bool Bemerkung_Eignung = false;

    void Setze_Datenfeld(qz::data::DataSource *Quelle, const QString &Feld);
    qz::data::Field *Memofeld() const;

    void FormShow() override;
    void done(int r) override;
    // The text-module button.
    void Textbausteine_Waehlen();

private:
    bool Bearbeitbar() const;
    qz::data::DataSource *m_quelle = nullptr;
    QString m_feld;
};
