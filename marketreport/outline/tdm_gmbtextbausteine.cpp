/*
 * Lists, reads, saves and deletes text blocks in N_GMB_TEXTBAUSTEINE, where type, sub-type and
 * title together identify a block. All statements pass through Ausfuehren, each in its own
 * transaction. Saving and deleting first look the block up with Baustein_Suchen, refuse if it is a
 * preset, ask the user before touching an existing one, and then write by ID. Their result tells
 * whether something was written.
 */
#include "marketreport/outline/tdm_gmbtextbausteine.h"

#include "core/dialogs.h"
#include "core/dienste.h"
#include "marketreport/store/gmb_zeilen.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"

#include <QVariantMap>

using namespace qz;

namespace {

// Runs a statement in a transaction of its own; the rows it gives.
QList<QVariantMap> Ausfuehren(Datenbankdienst &db, const QString &sql, const QVariantMap &parameter)
{
    // Lookup and write are separate transactions, so none stays open while a dialog waits for the
    // user. The rows are copied into the list before the commit and stay usable after it.
    std::unique_ptr<fb::Transaction> t = db.Create_IBTransaction();
    t->start();
    const QList<QVariantMap> zeilen = gmb::Zeilen_Lesen(db.Hauptdatenbank(), *t, sql, parameter);
    t->commit();
    return zeilen;
}

// A null title, the default, leaves TITEL out for statements without that parameter. An empty but
// non-null title is still bound as a key value.
QVariantMap Schluessel(int Typ, int Untertyp, const QString &Titel = QString())
{
    QVariantMap p {{QStringLiteral("TYP"), Typ}, {QStringLiteral("UNTERTYP"), Untertyp}};
    if (!Titel.isNull())
        p.insert(QStringLiteral("TITEL"), Titel);
    return p;
}

} // namespace

TDM_GmbTextbausteine::TDM_GmbTextbausteine(Datenbankdienst &Datenbank)
    : m_db(Datenbank)
{ }

// A QZ_EIGEN above 0 marks a preset, not a block of the user's own, whatever the column name
// suggests.
QList<TDM_GmbTextbausteine::Baustein> TDM_GmbTextbausteine::Bausteine(int Typ, int Untertyp) const
{
    QList<Baustein> l;
    for (const QVariantMap &z : Ausfuehren(m_db,
                                           QStringLiteral("select TITEL, QZ_EIGEN from N_GMB_TEXTBAUSTEINE where "
                                                          "typ=:typ and untertyp=:untertyp order by titel"),
                                           Schluessel(Typ, Untertyp)))
        l << Baustein {z.value(QStringLiteral("TITEL")).toString(), z.value(QStringLiteral("QZ_EIGEN")).toInt() > 0};
    return l;
}

QStringList TDM_GmbTextbausteine::Titel(int Typ, int Untertyp) const
{
    QStringList t;
    for (const Baustein &b : Bausteine(Typ, Untertyp))
        t << b.Titel;
    return t;
}

// Filters the sorted list of Bausteine, so the titles stay in order; these are the blocks that may
// be overwritten or deleted.
QStringList TDM_GmbTextbausteine::Eigene_Titel(int Typ, int Untertyp) const
{
    QStringList t;
    for (const Baustein &b : Bausteine(Typ, Untertyp))
        if (!b.Vorgabe)
            t << b.Titel;
    return t;
}

// ID and Vorgabe are set only when a row is found. Should several rows share the key, the first
// one returned counts.
bool TDM_GmbTextbausteine::Baustein_Suchen(int Typ, int Untertyp, const QString &Titel, int &ID, bool &Vorgabe) const
{
    const QList<QVariantMap> z = Ausfuehren(m_db,
                                            QStringLiteral("SELECT ID, QZ_EIGEN FROM N_GMB_TEXTBAUSTEINE WHERE "
                                                           "TYP=:TYP AND UNTERTYP=:UNTERTYP AND TITEL=:TITEL"),
                                            Schluessel(Typ, Untertyp, Titel));
    if (z.isEmpty())
        return false;
    ID = z.first().value(QStringLiteral("ID")).toInt();
    Vorgabe = z.first().value(QStringLiteral("QZ_EIGEN")).toInt() != 0;
    return true;
}

// False means that there is no such block; a block with an empty text gives true. Text keeps its
// old content on false.
bool TDM_GmbTextbausteine::Baustein_Text_Lesen(int Typ, int Untertyp, const QString &Titel, QString &Text) const
{
    const QList<QVariantMap> z = Ausfuehren(m_db,
                                            QStringLiteral("SELECT TEXTBAUSTEIN FROM N_GMB_TEXTBAUSTEINE WHERE "
                                                           "TYP=:TYP AND UNTERTYP=:UNTERTYP AND TITEL=:TITEL"),
                                            Schluessel(Typ, Untertyp, Titel));
    if (z.isEmpty())
        return false;
    Text = z.first().value(QStringLiteral("TEXTBAUSTEIN")).toString();
    return true;
}

// Returns false when the block is a preset or the user declines, and nothing is written then. A
// new title is inserted without a question.
bool TDM_GmbTextbausteine::Baustein_Speichern(int Typ, int Untertyp, const QString &Titel, const QString &Text)
{
    int id = 0;
    bool vorgabe = false;
    if (Baustein_Suchen(Typ, Untertyp, Titel, id, vorgabe)) {
        if (vorgabe) {
            MessageDlg(QStringLiteral("Der angegebene Textbaustein ist ein Vorgabebaustein. Deshalb kann er nicht "
                                      "überschrieben werden. Bitte speichern Sie ggf. unter einem neuen Namen."),
                       MessageType::Error, DialogButton::Ok);
            return false;
        }
        // Any answer but Yes, including a closed dialog, leaves the stored text alone.
        if (MessageDlg(QStringLiteral("Der angegebene Textbaustein existiert bereits! Wollen Sie ihn überschreiben?"),
                       MessageType::Warning, DialogButton::Yes | DialogButton::No)
            != ModalResult::Yes)
            return false;
        // Only the text changes; ID, title and the preset mark of the row remain.
        Ausfuehren(m_db, QStringLiteral("UPDATE N_GMB_TEXTBAUSTEINE SET TEXTBAUSTEIN=:TEXTBAUSTEIN WHERE ID=:ID"),
                   {{QStringLiteral("TEXTBAUSTEIN"), Text}, {QStringLiteral("ID"), id}});
        return true;
    }
    // The three key values plus ID and text fill the five parameters. QZ_EIGEN is a fixed 0, so a
    // block saved here can later be overwritten and deleted again.
    QVariantMap p = Schluessel(Typ, Untertyp, Titel);
    p.insert(QStringLiteral("ID"), m_db.Get_Next_Key(QStringLiteral("p_N_GMB_TEXTBAUSTEINE")));
    p.insert(QStringLiteral("TEXTBAUSTEIN"), Text);
    Ausfuehren(m_db,
               QStringLiteral("INSERT INTO N_GMB_TEXTBAUSTEINE (ID, TEXTBAUSTEIN, TITEL, TYP, UNTERTYP, QZ_EIGEN) "
                              "VALUES (:ID, :TEXTBAUSTEIN, :TITEL, :TYP, :UNTERTYP, 0)"),
               p);
    return true;
}

// A block that does not exist gives false without a message, while a preset is refused with one.
// The preset test precedes the question, so the user is never asked to confirm a deletion that
// would be refused.
bool TDM_GmbTextbausteine::Baustein_Loeschen(int Typ, int Untertyp, const QString &Titel)
{
    int id = 0;
    bool vorgabe = false;
    if (!Baustein_Suchen(Typ, Untertyp, Titel, id, vorgabe))
        return false;
    if (vorgabe) {
        MessageDlg(QStringLiteral("Der angegebene Textbaustein ist ein Vorgabebaustein. Deshalb kann er nicht gelöscht "
                                  "werden."),
                   MessageType::Error, DialogButton::Ok);
        return false;
    }
    if (MessageDlg(QStringLiteral("Wollen Sie den Textbaustein \"%1\" wirklich löschen?").arg(Titel),
                   MessageType::Warning, DialogButton::Yes | DialogButton::No)
        != ModalResult::Yes)
        return false;
    // Deletes by the ID found above, so exactly the row whose preset mark was tested is removed.
    Ausfuehren(m_db, QStringLiteral("DELETE FROM N_GMB_TEXTBAUSTEINE WHERE ID=:ID"), {{QStringLiteral("ID"), id}});
    return true;
}
