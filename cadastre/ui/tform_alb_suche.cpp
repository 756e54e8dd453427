/*
 * Runs a look-up and then an import through two callbacks given by the derived dialog, and shows
 * their log. Showing the form starts the preview, the OK button the import. Both work on the same
 * m_lauf, so its protocol grows across the runs.
 */
#include "cadastre/ui/tform_alb_suche.h"

#include "core/dialogs.h"

#include <QGroupBox>
#include <QPlainTextEdit>
#include <QVBoxLayout>

using namespace qz;

TForm_ALB_Suche::TForm_ALB_Suche(QWidget *owner, const QString &Titel, Lauf Vorschau, Lauf Import)
    : TForm_StdDlg(owner)
    , m_vorschau(std::move(Vorschau))
    , m_import(std::move(Import))
{
    setObjectName(QStringLiteral("Form_ALB_Suche"));
    setWindowTitle(Titel);
    setSizeGripEnabled(true);
    resize(560, 400);
    auto *rahmen = new QGroupBox(QStringLiteral(" Protokoll "), this);
    auto *spalte = new QVBoxLayout(rahmen);
    Memo_Protokoll = new QPlainTextEdit(rahmen);
    Memo_Protokoll->setObjectName(QStringLiteral("Memo_Protokoll"));
    Memo_Protokoll->setReadOnly(true);
    spalte->addWidget(Memo_Protokoll);
    Hauptlayout->insertWidget(0, rahmen, 1);
    Button_OK->setText(QStringLiteral("  &Daten aus ALB übernehmen"));
    Button_OK->setMinimumWidth(180);
    Button_OK->SetModalResult(ModalResult::None);
    connect(Button_OK, &QPushButton::clicked, this, [this] { Fehler_Anzeigen([this] { Button_OKClick(); }); });
}

void TForm_ALB_Suche::Protokoll_Zeigen()
{
    for (; m_gezeigt < m_lauf.Protokoll.size(); ++m_gezeigt)
        Memo_Protokoll->appendPlainText(m_lauf.Protokoll[m_gezeigt]);
}

void TForm_ALB_Suche::FormShow()
{
    TForm_StdDlg::FormShow();
    try {
        m_vorschau(m_lauf);
    } catch (...) {
        // Shows what was logged up to the error before passing it on.
        Protokoll_Zeigen();
        throw;
    }
    Protokoll_Zeigen();
}

void TForm_ALB_Suche::Button_OKClick()
{
    Button_OK->setEnabled(false);
    // Enables the button again even if the import throws.
    struct Freigabe {
        QPushButton *knopf;
        ~Freigabe() { knopf->setEnabled(true); }
    } freigabe {Button_OK};
    try {
        m_import(m_lauf);
    } catch (...) {
        Protokoll_Zeigen();
        throw;
    }
    Protokoll_Zeigen();
    // Otherwise the dialog stays open with its protocol.
    if (m_lauf.Ergebnis_OK)
        done(static_cast<int>(ModalResult::Ok));
}
