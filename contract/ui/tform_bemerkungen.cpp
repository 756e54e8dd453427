/*
 * Edits one memo field of a contract row, by typing or by inserting stored text. The caller has to
 * name the source and field with Setze_Datenfeld() before showing the dialog; FormShow() then puts
 * the row into edit state and done() ends that state. Bearbeitbar() guards these steps, so in a
 * read-only contract the text is merely displayed.
 */
#include "contract/ui/tform_bemerkungen.h"

#include "contract/ui/tform_bemerkungen_eignung.h"
#include "core/db_utils.h"
#include "core/tdm_datenbanken.h"
#include "lookup/ui/tform_textbaustein_auswahl.h"
#include "platform/data/datasource.h"
#include "platform/data/ui/databinding.h"
#include "platform/data/ui/editcommit.h"
#include "platform/text/ausnahmeprotokoll.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

TForm_Bemerkungen::TForm_Bemerkungen(qz::Dienste &Dienste, QWidget *owner)
    : TForm_ZeilenDlg(Dienste, owner)
{
    setObjectName(QStringLiteral("Form_Bemerkungen"));
    setWindowTitle(QStringLiteral("Bemerkungen"));
    setSizeGripEnabled(true);

    auto *flaeche = new QWidget(this);
    auto *layout = new QVBoxLayout(flaeche);
    DBMemo1 = new QPlainTextEdit(flaeche);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    DBMemo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout->addWidget(DBMemo1);
    Hauptlayout->insertWidget(0, flaeche, 1);

    GD_Sb_Textbausteine = new QToolButton(Panel_X);
    GD_Sb_Textbausteine->setObjectName(QStringLiteral("GD_Sb_Textbausteine"));
    GD_Sb_Textbausteine->setText(QStringLiteral("T"));
    GD_Sb_Textbausteine->setToolTip(QStringLiteral(" Auswahl von\n Textbausteinen "));
    GD_Sb_Textbausteine->setGeometry(40, 4, 31, 31);
    connect(GD_Sb_Textbausteine, &QToolButton::clicked, this, &TForm_Bemerkungen::Textbausteine_Waehlen);
    resize(587, 360);
}

void TForm_Bemerkungen::Setze_Datenfeld(qz::data::DataSource *Quelle, const QString &Feld)
{
    m_quelle = Quelle;
    m_feld = Feld;
    qz::data::DataBinding::bind(DBMemo1, Quelle, Feld);
}

// Looks the field up afresh at each call instead of keeping a pointer. The result is null without
// a source, while the dataset is closed or when it has no field of that name.
qz::data::Field *TForm_Bemerkungen::Memofeld() const
{
    qz::data::DataSet *ds = m_quelle ? m_quelle->dataSet() : nullptr;
    return ds && ds->isActive() ? ds->findField(m_feld) : nullptr;
}

bool TForm_Bemerkungen::Bearbeitbar() const
{
    return !m_dienste.Vertrag.Get_Read_Only() && m_quelle && m_quelle->dataSet();
}

void TForm_Bemerkungen::FormShow()
{
    TForm_ZeilenDlg::FormShow();
    if (!Bearbeitbar())
        return;
    try {
        Edit_DataSet(*m_quelle->dataSet());
    } catch (...) {
        // A failure to enter edit state is only logged, so the dialog still opens and shows the
        // text.
        qz::Ausnahme_Protokollieren("Bemerkungen: Bearbeiten des Datensatzes");
    }
}

void TForm_Bemerkungen::done(int r)
{
    // a refused post is shown; the dialog stays open with the text
    if (Bearbeitbar() && !Zeile_Beenden(*m_quelle->dataSet(), r, false))
        return;
    TForm_ZeilenDlg::done(r);
}

void TForm_Bemerkungen::Textbausteine_Waehlen()
{
    if (!Bearbeitbar())
        return;
    // Text just typed has to reach the field first, because the dialogs opened below are given the
    // field and not the memo widget.
    qz::data::Offene_Eingaben_Uebernehmen(this);
    qz::data::Field *feld = Memofeld();
    if (!feld)
        return;
    // This branch does not use Textbaustein_ID; on OK the dialog replaces the whole text of the
    // field.
    if (Bemerkung_Eignung) {
        TForm_Bemerkungen_Eignung eignung(m_dienste, this);
        eignung.Setze_Zielfeld(feld);
        eignung.exec();
        return;
    }
    TForm_Textbaustein_Auswahl picker(m_dienste.Datenbank, this);
    picker.edFeldName->setText(windowTitle());
    picker.Thema = Textbaustein_ID;
    picker.Setze_Zielfeld(feld);
    picker.exec();
}
