#pragma once

// The functions of the network module (modul/netz_modul.cpp), which the
// programs load at the first use of the network (netz.h): Qt Network is not
// loaded at their start. The objects they make are the module's
// implementations of the interfaces of netz.h; the caller owns them.

#include "platform/netz/netz.h"

extern "C" {
qz::netz::Verbindung *qz_netz_tcp_verbinden(const QString *host, quint16 port);
qz::netz::Verbindung *qz_netz_lokal_verbinden(const QString *pfad);
// bereich: 0 this machine only, 1 all addresses
qz::netz::Server *qz_netz_tcp_server(int bereich, quint16 port, int wartend);
qz::netz::Server *qz_netz_lokaler_server(const QString *pfad, int nurBenutzer);
void qz_netz_lokal_entfernen(const QString *pfad);
qz::netz::Http_Abruf *qz_netz_http(const qz::netz::Http_Anfrage *anfrage);
int qz_netz_ist_adresse(const QString *text);
int qz_netz_peer_erlaubt(const QString *peer, const QStringList *erlaubt);
void qz_netz_adressen(const QString *host, QStringList *adressen);
int qz_netz_alle_lokal(const QStringList *adressen);
int qz_netz_internet();
}
