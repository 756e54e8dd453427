#pragma once

#include "shell/settings/ui/teinstellungsseite.h"

#include <QDialog>
#include <QHash>
#include <QList>
#include <QPalette>
#include <QPointer>
#include <QStringList>

class QTabWidget;
class TQZBitBtn;
class TStandardeinstellungen;

// "Einstellungen": the one dialog in which the user edits the per-user
// settings of the program. Its pages come from the page table in tab order
// (tqz_einstellungenf_seiten.cpp); each page is a TEinstellungsseite. The
// main window creates a new dialog for every call, picks the page of the
// calling action, shows it modally and re-creates both settings objects
// afterwards, whatever the result.
//
// Cycle: at the first show the pages fill the values the show gives
// (Beim_Zeigen), at the first activation those the activation gives
// (Laden); sub-dialogs the pages open do not activate it anew, so nothing
// the user changed is reloaded. OK first lets every shown page check its
// inputs (nothing is written unless all agree), then the pages store their
// inputs - cached values into the two settings objects, direct values into
// the settings tree at once - and one question decides whether the
// settings objects are written as well. A failed write is reported, the
// user's settings files are put back as they were before OK, and the
// dialog stays open.
class TQZ_EinstellungenF : public QDialog
{
    Q_OBJECT
public:
    using Seitenfabrik = TEinstellungsseite *(*)(TEinstellungskontext &kontext, QWidget *parent);

    // One page in the dialog's table.
    struct Seitenzeile {
        QString Name; // class and object name of the page (TS_...)
        QString Caption; // tab text
        int Hilfekontext = 0; // 0: none (the dialog's own)
        QString Aktion; // the main window's action that opens the dialog on this page
        // The page is shown only when one of these command-line switches is
        // on (TEinstellungskontext::Schalter); empty: always.
        QStringList Schalter;
        // The page is hidden while this other page is shown.
        QString Verdraengt_von;
        // Null while the page is not built: it is missing from the dialog.
        Seitenfabrik Erzeuge = nullptr;
    };
    static const QList<Seitenzeile> &Seitentabelle();
    // The row of a page of the table; null when there is none.
    static const Seitenzeile *Zeile(const QString &name);

    TQZ_EinstellungenF(QWidget *owner, TEinstellungskontext &kontext);
    // What the main window does for each of the dialog's actions (after its
    // rights check): a new dialog on the page of the action (page 1 for any
    // other caller), shown modally and released; the dialog's result.
    static int Zeigen(QWidget *owner, TEinstellungskontext &kontext, const QString &aktion);
    // With another table (tests).
    TQZ_EinstellungenF(QWidget *owner, TEinstellungskontext &kontext, const QList<Seitenzeile> &tabelle);
    ~TQZ_EinstellungenF() override;

    // Makes the page of the calling action the active page; false (page 1
    // stays active) when no shown page belongs to the action.
    bool Setze_Seite_fuer_Aktion(const QString &aktion);
    TEinstellungsseite *Aktive_Seite() const;
    // A shown page by name; null when it is not shown.
    TEinstellungsseite *Seite(const QString &name) const;
    QList<TEinstellungsseite *> Seiten() const { return m_seiten; }

    TEinstellungskontext &Kontext;
    QTabWidget *PageControl;
    TQZBitBtn *Bt_OK;
    TQZBitBtn *Bt_Abbrechen;
    TQZBitBtn *Bt_Hilfe;

    static constexpr int kHilfekontext = 801100;
    // A control with this property set to true keeps its own colours while
    // it has the focus (samples of colours and fonts).
    static constexpr const char *kOhneFokusfarbe = "QZ_OhneFokusfarbe";

    // The question after OK.
    static QString Speicherfrage();
    // A yellow hint box in the hint colours of the standard settings.
    static void Hinweisfarben_Setzen(QWidget *hinweis, const TStandardeinstellungen &standard);

    // --- handlers --------------------------------------------------------------------
    void FormShow();
    void FormActivate();
    void Fuelle_Werte();
    // True when everything was stored and the dialog closed with OK.
    bool Bt_OKClick();
    void Bt_AbbrechenClick();
    void Bt_HilfeClick();
    void Starte_Hilfe(QWidget *control);
    void PageControlChange();

protected:
    void showEvent(QShowEvent *e) override;
    bool event(QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void Seiten_Erzeugen(const QList<Seitenzeile> &tabelle);
    void Filter_Einhaengen();
    void Feld_Betreten(QWidget *w);
    void Feld_Verlassen(QWidget *w);
    bool Enter_Bleibt(QWidget *w) const;

    QList<TEinstellungsseite *> m_seiten; // shown pages in tab order
    QHash<QString, TEinstellungsseite *> m_nachAktion;
    bool m_gezeigt = false;
    bool m_aktiviert = false;
};
