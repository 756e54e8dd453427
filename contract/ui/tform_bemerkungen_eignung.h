#pragma once

#include "core/dienste.h"
#include "platform/data/dataset.h"
#include "widgets/forms/ui/tform_stddlg.h"

#include <QPointer>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QToolButton;

// Composes the standard remark on why a sale is not suitable for
// evaluation: an entry of the unusual and personal circumstances
// (N_VERHAELTNISSE) and free reasons, written into the memo field of the
// remarks dialog that opened it, replacing its text. "&Abbrechen" writes
// nothing.
class TForm_Bemerkungen_Eignung : public TForm_StdDlg
{
    Q_OBJECT
protected:
    qz::Dienste &m_dienste;

public:
    explicit TForm_Bemerkungen_Eignung(qz::Dienste &Dienste, QWidget *owner = nullptr);

    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label3;
    QComboBox *ComboBox1;
    QLabel *Label4;
    QPlainTextEdit *Memo1;
    QToolButton *SpeedButton_Textbausteine;

    void Setze_Zielfeld(qz::data::Field *Feld);

    // The remark: the heading, the circumstance chosen and the free lines.
    static QStringList Bemerkung(const QString &Auswahl, const QStringList &Gruende);

    void FormShow() override;
    void done(int r) override;
    void Textbausteine_Waehlen();

private:
    QPointer<qz::data::DataSet> m_zieldatensatz;
    QString m_zielfeld;
};
