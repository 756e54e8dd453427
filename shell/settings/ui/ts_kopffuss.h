#pragma once

#include "shell/settings/ui/teinstellungsseite.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPixmap;

// Settings page "&Kopf- / Fußzeile": the elements of the header and footer
// of generated documents (module settings Kopfzeile_...), each switched on
// by its check box, with its text, its position and (page number) its
// format. A page picture shows in six labels which element sits where:
// every position holds at most one element, so placing an element where
// another one sits switches the other one off.
class TS_KopfFussZeilen : public TEinstellungsseite
{
    Q_OBJECT
public:
    // The elements in the order they are positioned.
    enum Element { Aktenzeichen, Seitenzahl, FreierText, Objektadresse, Name, AnzahlElemente };
    // The entries of the position lists: 0 none, then the six labels.
    enum Position { Keine, LinksOben, MitteOben, RechtsOben, LinksUnten, MitteUnten, RechtsUnten, AnzahlPositionen };

    struct Zeile {
        QCheckBox *Check = nullptr;
        QLineEdit *Text = nullptr;
        QComboBox *Position = nullptr;
        QComboBox *Format = nullptr; // page number only
        int Vorher = Keine; // the position the element last took
    };

    TS_KopfFussZeilen(TEinstellungskontext &kontext, QWidget *parent = nullptr);

    std::array<Zeile, AnzahlElemente> Elemente;
    // Label_Position[1..6]: the labels of the page picture ([0] is null).
    std::array<QLabel *, AnzahlPositionen> Label_Position {};
    QLabel *Image_Seite;

    // What a position label shows for an element.
    static QString Elementname(int element);

    void Beim_Zeigen() override;
    void Laden() override;
    void Speichern() override;

    // The element took the position its list shows: an element already
    // there is switched off, the element's previous label is emptied and
    // the new one names it.
    void KopfzeilenElement_positionieren(int element);
    void KopfzeilenElemente_loeschen();
    // The text of a position label (1..6).
    QString Positionstext(int position) const;

    // The read-only copy of the letterhead's name.
    void Setze_Name(const QString &name);
    // The picture behind the six labels (the cover sheet's preview).
    void Setze_Seitenbild(const QPixmap &bild);

private:
    void Element_Umgeschaltet(int element);
    void Freigaben(int element);
    bool m_laedt = false;
};

TEinstellungsseite *Erzeuge_TS_KopfFussZeilen(TEinstellungskontext &k, QWidget *parent);
