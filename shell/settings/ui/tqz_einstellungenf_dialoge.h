#pragma once

// The sub-dialogs that the settings dialog and its pages open (font and
// colour dialogs, the folder browser, file dialogs). They all go through
// these calls, so that the tests can answer them without a modal loop.

#include <QString>

#include <functional>

class QDialog;
class QWidget;

namespace qz::einstellungen {

// Shows the dialog modally; its result (QDialog::Accepted, ...).
int Modal_Ausfuehren(QDialog &dialog);
// A folder chosen in the folder browser (folders only); empty when cancelled.
QString Ordner_Waehlen(QWidget *besitzer, const QString &titel, const QString &start);
// A file chosen in the file-open dialog; empty when cancelled.
QString Datei_Waehlen(QWidget *besitzer, const QString &titel, const QString &filter, const QString &start);
// The folder of the databases: typed (a folder of this machine, or one on
// a database server, "Server/Port:Pfad") or picked in the folder browser;
// empty when cancelled. The dialog runs through Modal_Ausfuehren; its field
// is "Edit_Datenbankordner".
QString Datenbankordner_Waehlen(QWidget *besitzer, const QString &start);

// Replacements for the tests; empty functions restore the real dialogs.
using ModalHook = std::function<int(QDialog &dialog)>;
using OrdnerHook = std::function<QString(QWidget *besitzer, const QString &titel, const QString &start)>;
using DateiHook =
    std::function<QString(QWidget *besitzer, const QString &titel, const QString &filter, const QString &start)>;
void Setze_Modal_Hook(ModalHook hook);
void Setze_Ordner_Hook(OrdnerHook hook);
void Setze_Datei_Hook(DateiHook hook);

} // namespace qz::einstellungen
