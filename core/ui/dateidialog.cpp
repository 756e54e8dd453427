#include "core/ui/dateidialog.h"

#include "core/zieldatei.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QTreeView>

QString qz::Dateidialog(QWidget *besitzer, Dateidialogart art, const QString &titel, const QString &ordner,
                        const QString &filter, const QString &endung)
{
    QFileDialog d(besitzer, titel, ordner, filter);
    switch (art) {
    case Dateidialogart::Oeffnen:
        d.setAcceptMode(QFileDialog::AcceptOpen);
        d.setFileMode(QFileDialog::ExistingFile);
        break;
    case Dateidialogart::Speichern:
        d.setAcceptMode(QFileDialog::AcceptSave);
        d.setFileMode(QFileDialog::AnyFile);
        break;
    case Dateidialogart::Ordner:
        d.setFileMode(QFileDialog::Directory);
        d.setOption(QFileDialog::ShowDirsOnly);
        break;
    }
    if (!endung.isEmpty())
        d.setDefaultSuffix(endung);
    d.setViewMode(QFileDialog::Detail);
    d.resize(820, 480);
    // the detail list of the dialog's own widgets (a desktop's native
    // dialog has none of them)
    for (QTreeView *liste : d.findChildren<QTreeView *>()) {
        QHeaderView *kopf = liste->header();
        kopf->setMinimumSectionSize(60);
        kopf->setSectionResizeMode(QHeaderView::ResizeToContents);
        kopf->setStretchLastSection(false);
    }
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return {};
    return d.selectedFiles().constFirst();
}

void qz::Dateifeld_Im_Ordner(QLineEdit *feld, const QString &ordner)
{
    if (!feld->text().trimmed().isEmpty())
        feld->setText(Zieldatei_Im_Ordner(feld->text(), ordner));
}
