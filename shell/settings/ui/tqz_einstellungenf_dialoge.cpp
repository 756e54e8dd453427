/*
 * Opens the sub-dialogs of the settings dialog, either the real ones or a replacement function.
 * Each kind of call has one replacement held in a static of this file; the call looks there first
 * and runs the real dialog only when the replacement is empty. The database folder dialog has no
 * replacement of its own: it is built here and goes through the modal call and the folder call, so
 * replacing those two covers it completely. A replacement stays in force for later calls until its
 * setter is called again.
 */
#include "shell/settings/ui/tqz_einstellungenf_dialoge.h"

#include "core/ui/dateidialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qz::einstellungen {

namespace {

// The static is built at the first call and handed out by reference, so the setter and the caller
// work on the same object, and a replacement can be set however early in the program's start.
ModalHook &modalHook()
{
    static ModalHook hook;
    return hook;
}

OrdnerHook &ordnerHook()
{
    static OrdnerHook hook;
    return hook;
}

DateiHook &dateiHook()
{
    static DateiHook hook;
    return hook;
}

} // namespace

// A replacement gets the finished dialog, so it can fill the fields before it returns a result;
// exec() is then not called.
int Modal_Ausfuehren(QDialog &dialog)
{
    if (modalHook())
        return modalHook()(dialog);
    return dialog.exec();
}

QString Ordner_Waehlen(QWidget *besitzer, const QString &titel, const QString &start)
{
    if (ordnerHook())
        return ordnerHook()(besitzer, titel, start);
    return Dateidialog(besitzer, Dateidialogart::Ordner, titel, start);
}

QString Datei_Waehlen(QWidget *besitzer, const QString &titel, const QString &filter, const QString &start)
{
    if (dateiHook())
        return dateiHook()(besitzer, titel, filter, start);
    // Dateidialog takes the start before the filter, the reverse of this function's own order.
    // Both are strings, so swapped arguments would still compile.
    return Dateidialog(besitzer, Dateidialogart::Oeffnen, titel, start, filter);
}

QString Datenbankordner_Waehlen(QWidget *besitzer, const QString &start)
{
    // The dialog lives on the stack and owns the controls created below, so the field can still be
    // read after the modal call has returned.
    QDialog dialog(besitzer);
    dialog.setObjectName(QStringLiteral("Datenbankordner"));
    dialog.setWindowTitle(QStringLiteral("Ordner der Datenbanken"));
    auto *hinweis = new QLabel(
        QStringLiteral("Der Ordner, in dem die Datenbanken quendra.gdb und nachschlag.gdb liegen: ein Ordner dieses "
                       "Rechners oder ein Ordner auf einem Datenbankserver, geschrieben als Server/Port:Pfad "
                       "(z. B. dbserver/3050:/srv/quendra/)."),
        &dialog);
    hinweis->setWordWrap(true);
    auto *feld = new QLineEdit(start, &dialog);
    feld->setObjectName(QStringLiteral("Edit_Datenbankordner"));
    feld->setMinimumWidth(420);
    auto *suchen = new QPushButton(QStringLiteral("Ordner wählen..."), &dialog);
    auto *knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    auto *l = new QGridLayout(&dialog);
    l->addWidget(hinweis, 0, 0, 1, 2);
    l->addWidget(feld, 1, 0);
    l->addWidget(suchen, 1, 1);
    l->addWidget(knoepfe, 2, 0, 1, 2);
    QObject::connect(knoepfe, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(knoepfe, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // Capturing by reference holds because the dialog and the field pointer outlive the modal call
    // in which clicks arrive. The browser starts at the text now in the field, and cancelling it
    // leaves that text alone.
    QObject::connect(suchen, &QPushButton::clicked, &dialog, [&] {
        const QString ordner = Ordner_Waehlen(&dialog, dialog.windowTitle(), feld->text());
        if (!ordner.isEmpty())
            feld->setText(ordner);
    });
    // Cancelling and confirming a blank field both give an empty string, so the caller sees no
    // difference. Otherwise the text comes back as typed, less outer spaces: "
    // dbserver/3050:/srv/quendra/ " becomes "dbserver/3050:/srv/quendra/".
    if (Modal_Ausfuehren(dialog) != QDialog::Accepted)
        return QString();
    return feld->text().trimmed();
}

void Setze_Modal_Hook(ModalHook hook)
{
    modalHook() = std::move(hook);
}

void Setze_Ordner_Hook(OrdnerHook hook)
{
    ordnerHook() = std::move(hook);
}

void Setze_Datei_Hook(DateiHook hook)
{
    dateiHook() = std::move(hook);
}

} // namespace qz::einstellungen
