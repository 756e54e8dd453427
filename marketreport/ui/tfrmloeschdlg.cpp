/*
 * Shows a modal list of text modules and deletes the selected ones through the data module. Zeige
 * stores type and sub-type before Fuellen reads them. After each round of deletions Fuellen runs
 * again, so the dialog stays open with the remaining titles until it is closed.
 */
#include "marketreport/ui/tfrmloeschdlg.h"

#include "marketreport/outline/tdm_gmbtextbausteine.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TfrmLoeschDlg::TfrmLoeschDlg(TDM_GmbTextbausteine &Bausteine, QWidget *parent)
    : QDialog(parent)
    , m_bausteine(Bausteine)
{
    setObjectName(QStringLiteral("frmLoeschDlg"));
    setWindowTitle(QStringLiteral("Löschen von Vorlagen"));
    auto *l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral(" Bitte wählen Sie die Vorlage(n) zum Löschen aus: "), this));
    lbVorlagen = new QListWidget(this);
    lbVorlagen->setObjectName(QStringLiteral("lbVorlagen"));
    lbVorlagen->setSelectionMode(QAbstractItemView::ExtendedSelection);
    l->addWidget(lbVorlagen, 1);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    btnOk = new QPushButton(QStringLiteral("&Löschen"), this);
    btnAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    knoepfe->addWidget(btnOk);
    knoepfe->addWidget(btnAbbrechen);
    l->addLayout(knoepfe);
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
    resize(360, 300);
}

// Reads the titles anew from the data module instead of removing rows, so a module that was not
// deleted appears again. An empty list disables the delete button.
void TfrmLoeschDlg::Fuellen()
{
    lbVorlagen->clear();
    lbVorlagen->addItems(m_bausteine.Eigene_Titel(m_typ, m_untertyp));
    if (lbVorlagen->count() > 0) {
        lbVorlagen->setCurrentRow(0);
        lbVorlagen->setFocus();
    }
    btnOk->setEnabled(lbVorlagen->count() > 0);
}

void TfrmLoeschDlg::Zeige(int Typ, int Untertyp)
{
    m_typ = Typ;
    m_untertyp = Untertyp;
    Fuellen();
    exec();
}

void TfrmLoeschDlg::btnOkClick()
{
    // The titles are copied as strings before the first deletion, so the deleting loop does not
    // depend on the list's items. With nothing selected it deletes nothing.
    QStringList namen;
    for (QListWidgetItem *i : lbVorlagen->selectedItems())
        namen << i->text();
    for (const QString &n : namen)
        m_bausteine.Baustein_Loeschen(m_typ, m_untertyp, n);
    Fuellen();
}
