#pragma once

// The functions of the keyring module (modul/keyring_modul.cpp), which the
// programs load at the first use of the desktop keyring: QtKeychain and the
// libraries it brings are not loaded at their start. Each runs one job to
// its end and answers a qz::Keyring::Result as int.

#include <QString>

extern "C" {
int qz_keyring_lesen(const QString *dienst, const QString *schluessel, QString *wert);
int qz_keyring_schreiben(const QString *dienst, const QString *schluessel, const QString *wert);
int qz_keyring_entfernen(const QString *dienst, const QString *schluessel);
}
