/*
 * Drives a criteria form from outside through its property names and its button, without knowing
 * its class.
 */
#include "diagrams/ui/suchformbruecke.h"

#include <QAbstractButton>
#include <QDialog>

namespace qz::diagrams {

void Profil_in_Suchform_Laden(QObject *Suchform, int ID, int Offset)
{
    if (!Suchform || !Suchform->inherits("TForm_StdSuchForm"))
        return;
    Suchform->setProperty("Profil_ID", ID);
    Suchform->setProperty("Profil_Art", Offset);
    // The destructor clears both values on every way out, also when the button is missing or a
    // slot throws.
    struct Zurueck {
        QObject *f;
        ~Zurueck()
        {
            f->setProperty("Profil_ID", 0);
            f->setProperty("Profil_Art", 0);
        }
    } zurueck {Suchform};
    if (auto *b = Suchform->findChild<QAbstractButton *>(QStringLiteral("BitBtnOpenProfil")))
        b->click();
}

bool Suchform_Zeigen(QObject *Suchform)
{
    auto *form = qobject_cast<QDialog *>(Suchform);
    auto *knopf = Suchform ? Suchform->findChild<QAbstractButton *>(QStringLiteral("BitBtnOpenProfil")) : nullptr;
    if (!form || !knopf)
        return false;
    // Hidden only while the form runs modally; exec returns after it is closed.
    knopf->setVisible(false);
    const bool ok = form->exec() == QDialog::Accepted;
    knopf->setVisible(true);
    return ok;
}

} // namespace qz::diagrams
