#include "shell/settings/ui/tqz_einstellungenf_dialoge.h"

#include "core/ui/dateidialog.h"

#include <QDialog>

namespace qz::einstellungen {

namespace {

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
    return Dateidialog(besitzer, Dateidialogart::Oeffnen, titel, start, filter);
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
