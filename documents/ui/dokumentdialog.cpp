/*
 * Builds the file name row and the button row for document dialogs and opens the save dialog for
 * the name field. The widgets are handed back through reference parameters and no signals are
 * connected here, which leaves that to the caller.
 */
#include "documents/ui/dokumentdialog.h"

#include "core/ui/dateidialog.h"

#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace qz::documents {

// The widgets belong to dialog, but the returned layout has no parent yet: the caller must add it
// to a layout of the dialog.
QHBoxLayout *Dateinamenzeile(QWidget *dialog, QLineEdit *&edit, QToolButton *&knopf)
{
    auto *zeile = new QHBoxLayout;
    edit = new QLineEdit(dialog);
    edit->setObjectName(QStringLiteral("Ed_DateiPfadName"));
    edit->setMinimumWidth(480);
    knopf = new QToolButton(dialog);
    knopf->setObjectName(QStringLiteral("SB_SaveDialog"));
    knopf->setText(QStringLiteral("..."));
    knopf->setToolTip(QStringLiteral(" Verzeichnis und Dateiname wählen "));
    zeile->addWidget(edit, 1);
    zeile->addWidget(knopf);
    return zeile;
}

QHBoxLayout *Knopfzeile(QWidget *dialog, QPushButton *&ok, QPushButton *&abbrechen, QPushButton *&hilfe)
{
    auto *knoepfe = new QHBoxLayout;
    // The stretch in front takes up the spare width and pushes the buttons to the right edge.
    knoepfe->addStretch(1);
    ok = new QPushButton(QStringLiteral("&OK"), dialog);
    ok->setObjectName(QStringLiteral("Button_OK"));
    ok->setDefault(true);
    abbrechen = new QPushButton(QStringLiteral("&Abbrechen"), dialog);
    abbrechen->setObjectName(QStringLiteral("Button_Cancel"));
    abbrechen->setToolTip(QStringLiteral(" Dokument mit dem o.a. Dateinamen nicht anlegen "));
    hilfe = new QPushButton(QStringLiteral("&Hilfe"), dialog);
    hilfe->setObjectName(QStringLiteral("BitBtn_Std_Help"));
    // Runs after all three buttons exist, since the list copies the pointers; its order is the
    // order from left to right.
    for (QPushButton *b : {ok, abbrechen, hilfe}) {
        b->setMinimumWidth(90);
        knoepfe->addWidget(b);
    }
    return knoepfe;
}

void Speicherdialog_RTF(QWidget *dialog, QLineEdit *edit)
{
    qz::Speicherdialog_Fuer_Feld(dialog, edit, QString(), QStringLiteral("Rich Text Format (*.RTF *.rtf)"),
                                 QStringLiteral("rtf"));
}

} // namespace qz::documents
