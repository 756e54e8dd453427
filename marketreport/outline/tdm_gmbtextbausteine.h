#pragma once

// The text modules of the market report (table N_GMB_TEXTBAUSTEINE): RTF
// texts per entry type and sub-type under a title, the built-in ones
// (QZ_EIGEN) protected against overwriting and deleting. Questions and
// refusals go through the installed dialogs.

#include <QList>
#include <QString>
#include <QStringList>

namespace qz {
class Datenbankdienst;
}

class TDM_GmbTextbausteine
{
public:
    explicit TDM_GmbTextbausteine(qz::Datenbankdienst &Datenbank);

    struct Baustein {
        QString Titel;
        bool Vorgabe = false; // delivered with the database
    };
    // The modules of a type and sub-type by title.
    QList<Baustein> Bausteine(int Typ, int Untertyp) const;
    QStringList Titel(int Typ, int Untertyp) const;
    // The user's own modules (the delete dialog offers only these).
    QStringList Eigene_Titel(int Typ, int Untertyp) const;

    bool Baustein_Suchen(int Typ, int Untertyp, const QString &Titel, int &ID, bool &Vorgabe) const;
    bool Baustein_Text_Lesen(int Typ, int Untertyp, const QString &Titel, QString &Text) const;
    // Stores a text under a title: a built-in module is refused, an own one
    // is overwritten after the question, a new one inserted. True when a row
    // was written.
    bool Baustein_Speichern(int Typ, int Untertyp, const QString &Titel, const QString &Text);
    // Deletes an own module after the question; a built-in one is refused.
    // True when it was deleted.
    bool Baustein_Loeschen(int Typ, int Untertyp, const QString &Titel);

private:
    qz::Datenbankdienst &m_db;
};
