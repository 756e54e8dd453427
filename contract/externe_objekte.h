#pragma once

// The rules of the photos, documents and web addresses attached to a
// contract (ZUS_OBJEKTE): which files count as pictures and as documents,
// the stored type, how a web address and a file are handed to the desktop,
// and the house number of the outside image archive.

#include <QString>
#include <QUrl>

#include <optional>

namespace qz::contract {

// The extension of a path: its last dot and what follows ("" without).
QString Dateiendung(const QString &Pfad);
// A picture: ".jpg", ".png", ".bmp", ".gif", regardless of case.
bool Ist_Bilddatei(const QString &Pfad);
// A document: a web address, or ".doc", ".docx", ".pdf", ".xls", ".xlsx",
// ".ppt", ".pptx", ".txt", ".jpm" exactly as written.
bool Ist_Dokument(const QString &Pfad, bool Url);
// ".htm" for a web address, else the document extension ("" for others).
QString Get_Dokumentendung(const QString &Pfad, bool Url);
// TYP of a file: its extension without the dot, at most 3 characters.
QString Objekttyp(const QString &Pfad);
// "externer Datei" or "Datenbank" (C_EXTERN).
QString Ablageort(int Extern);

// A stored web address that may be opened: http or https with a host
// only; anything else (other schemes, local paths, programs) none.
std::optional<QUrl> Webadresse(const QString &Text);

// The house number of the archive query: its digits ("0" without) and its
// other characters ("keine" without).
struct Hausnummer {
    QString Nummer;
    QString Zusatz;
};
Hausnummer Teile_Hausnummer(const QString &Text);

// Where a new attachment row's values come from: the file list and the
// "URL" box. Checks that the file exists unless it is a web address;
// false and nothing set when it does not.
struct Neues_Objekt {
    QString Pfad;
    QString Typ;
    bool Inhalt_Laden = false; // EXTERN 0 and the file exists
};
bool Pruefe_Neues_Objekt(const QString &Pfad, bool Url, int Extern, Neues_Objekt &Ergebnis);

} // namespace qz::contract
