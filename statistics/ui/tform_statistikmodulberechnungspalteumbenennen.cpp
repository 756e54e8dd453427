/*
 * Lets the user give one column of the value matrix a new abbreviation. A caller may fix the
 * column with Setze_Spalte before the dialog is shown; otherwise the combo box offers the matrix's
 * columns and each choice goes through Waehlen, which fills both edit fields. Leaving the new text
 * normalises it and checks it for duplicates. The matrix is held by reference and written to in
 * done alone, so cancelling leaves it as it was.
 */
#include "statistics/ui/tform_statistikmodulberechnungspalteumbenennen.h"

#include "core/dialogs.h"
#include "statistics/tstatistikmodulberechnungspalten.h"
#include "statistics/ui/tzeichenfilter.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TForm_StatistikmodulBerechnungSpalteUmbenennen::TForm_StatistikmodulBerechnungSpalteUmbenennen(
    QWidget *owner, TStatistikmodulBerechnungspalten &matrix)
    : TForm_StdDlg(owner)
    , m_matrix(matrix)
{
    setObjectName(QStringLiteral("Form_StatistikmodulBerechnungSpalteUmbenennen"));
    setWindowTitle(QStringLiteral("Spaltenkürzel umbennen"));
    setProperty("HelpContext", 10467);
    auto *flaeche = new QWidget(this);
    auto *l = new QVBoxLayout(flaeche);
    auto *hinweis = new QLabel(QStringLiteral("Ändern Sie das Kürzel der ausgewählten Spalte."), flaeche);
    hinweis->setObjectName(QStringLiteral("LabelHinweis"));
    l->addWidget(hinweis);
    PanelSpalten = new QFrame(flaeche);
    PanelSpalten->setObjectName(QStringLiteral("PanelSpalten"));
    auto *p = new QVBoxLayout(PanelSpalten);
    p->setContentsMargins(0, 0, 0, 0);
    cbSpalten = new QComboBox(PanelSpalten);
    cbSpalten->setObjectName(QStringLiteral("cbSpalten"));
    cbSpalten->setMinimumWidth(300);
    p->addWidget(cbSpalten);
    l->addWidget(PanelSpalten);
    auto *g = new QGridLayout;
    edtKuerzelAlt = new QLineEdit(flaeche);
    edtKuerzelAlt->setObjectName(QStringLiteral("edtKuerzelAlt"));
    edtKuerzelAlt->setReadOnly(true);
    edtKuerzelNeu = new QLineEdit(flaeche);
    edtKuerzelNeu->setObjectName(QStringLiteral("edtKuerzelNeu"));
    edtKuerzelNeu->setMaxLength(20);
    new TZeichenfilter(edtKuerzelNeu, &TZeichenfilter::Kuerzelzeichen);
    g->addWidget(new QLabel(QStringLiteral("aktuelles Spaltenkürzel"), flaeche), 0, 0);
    g->addWidget(edtKuerzelAlt, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("neues Spaltenkürzel"), flaeche), 1, 0);
    g->addWidget(edtKuerzelNeu, 1, 1);
    l->addLayout(g);
    l->addStretch(1);
    Hauptlayout->insertWidget(0, flaeche, 1);
    // Entries are added in matrix order, so the combo index is the matrix index. With a column
    // fixed by the caller, the combo box must not change the choice.
    connect(cbSpalten, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!m_vorgegeben && i >= 0)
            Waehlen(i);
    });
    connect(edtKuerzelNeu, &QLineEdit::editingFinished, this,
            &TForm_StatistikmodulBerechnungSpalteUmbenennen::Neu_Verlassen);
}

void TForm_StatistikmodulBerechnungSpalteUmbenennen::Setze_Spalte(int spalte)
{
    Waehlen(spalte);
    // Reads the result of Waehlen, not the argument: with 3 columns, 5 becomes -1 and the user
    // chooses as if nothing had been set.
    m_vorgegeben = m_spalte >= 0;
}

void TForm_StatistikmodulBerechnungSpalteUmbenennen::Waehlen(int spalte)
{
    m_spalte = spalte >= 0 && spalte < m_matrix.Spaltenanzahl() ? spalte : -1;
    const QString k = m_spalte >= 0 ? m_matrix.GetSpalte(m_spalte)->Kuerzel() : QString();
    edtKuerzelAlt->setText(k);
    edtKuerzelNeu->setText(k);
}

void TForm_StatistikmodulBerechnungSpalteUmbenennen::FormShow()
{
    TForm_StdDlg::FormShow();
    // Without the blocker the first addItem would make entry 0 current and Waehlen would overwrite
    // the column fixed by Setze_Spalte.
    const QSignalBlocker sperre(cbSpalten);
    cbSpalten->clear();
    for (int j = 0; j < m_matrix.Spaltenanzahl(); ++j) {
        const TStatistikmodulBerechnungspalte &s = *m_matrix.GetSpalte(j);
        cbSpalten->addItem(QLatin1Char('[') + s.Kuerzel() + QStringLiteral("] ") + s.Get_Bezeichnung());
    }
    if (m_vorgegeben && m_spalte >= 0) {
        cbSpalten->setCurrentIndex(m_spalte);
        cbSpalten->setEnabled(false);
        edtKuerzelNeu->setFocus();
        return;
    }
    cbSpalten->setEnabled(true);
    cbSpalten->setCurrentIndex(m_matrix.Spaltenanzahl() > 0 ? 0 : -1);
    // The signal is still blocked here, so the edit fields have to be filled by hand; for an empty
    // matrix this passes -1 and clears them.
    Waehlen(cbSpalten->currentIndex());
    cbSpalten->setFocus();
}

void TForm_StatistikmodulBerechnungSpalteUmbenennen::Neu_Verlassen()
{
    if (m_spalte < 0)
        return;
    QString t = edtKuerzelNeu->text().trimmed();
    // Inner blanks become underscores after the trim: " a b " ends as "a_b" and is looked up as
    // "A_B".
    t.replace(QLatin1Char(' '), QLatin1Char('_'));
    edtKuerzelNeu->setText(t);
    const int andere = m_matrix.SpaltenindexVonKuerzel(t.toUpper());
    // A hit on the column itself is no conflict, so an unchanged abbreviation passes.
    if (andere >= 0 && andere != m_spalte) {
        qz::MessageDlg(
            QStringLiteral("Das von Ihnen eingegebene Kürzel wird bereits für eine andere Spalte verwendet!"),
            qz::MessageType::Information, qz::DialogButton::Ok);
        edtKuerzelNeu->setText(m_matrix.GetSpalte(m_spalte)->Kuerzel());
    }
}

void TForm_StatistikmodulBerechnungSpalteUmbenennen::done(int r)
{
    if (r == QDialog::Accepted && m_spalte >= 0) {
        // Run again because OK can arrive while the field still has unchecked text; what is read
        // next is then the normalised text or, after a refusal, the old abbreviation.
        Neu_Verlassen();
        m_matrix.GetSpalte(m_spalte)->Setze_Bezeichnung(edtKuerzelNeu->text());
    }
    TForm_StdDlg::done(r);
}
