#pragma once

// The commands of the entry window that act on the whole open contract: the
// plausibility check, the recalculation, the GIS buttons, the form letters
// and the copy of the contract. The window's buttons are bound to them by
// Befehle_Anbinden; the recalculation and the purchase-price map belong to
// other subsystems, which register them here.

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QWidget;
class TForm_erfunb;

namespace qz::contract {

// The complete recalculation of one contract.
class Vertragsneuberechnung
{
public:
    virtual ~Vertragsneuberechnung() = default;
    virtual bool Objektart_Berechenbar(int Art) const = 0;
    // Reads its options and recomputes the contract; true on success.
    virtual bool Neuberechnung_Vertrag(QStringList &Meldungen) = 0;
    // Set when its options dialog was left without OK.
    virtual bool Abgebrochen() const = 0;
    // The cause of a failure (the last line of its log).
    virtual QString Ursache() const = 0;
    // Set when the run kept captured values because an input was missing.
    virtual bool Werte_Belassen() const { return false; }
    // Set when the run changed captured figures from their captured inputs.
    virtual bool Werte_Geaendert() const { return false; }
};

struct Erfassungsbefehle {
    // the recalculation module for the window and the contract
    std::function<std::unique_ptr<Vertragsneuberechnung>(QWidget *Besitzer, int Vertrag_ID)> Neuberechnung;
    // the check-log window of its notes and errors (without it a plain
    // text window shows them)
    std::function<void(QWidget *Besitzer, const QStringList &Zeilen)> Protokoll_Zeigen;
};
Erfassungsbefehle &Befehle();

// Registers the dialogs of the first page (rounding-off areas, attached
// objects) and the condominium and comparison-value pages.
void Befehlsdialoge_Registrieren();

// Binds the window's command buttons.
void Befehle_Anbinden(TForm_erfunb &Fenster);

// The protocol of a save that left derived figures as captured or changed
// them unasked: a window beside the entry window (not modal: the entry
// window may close with the save), which collects the lines of each save
// under the contract's number while it stays open.
void Speicherprotokoll_Zeigen(const QString &Vertrag, const QStringList &Zeilen);
// The window, while it is open (for tests).
QWidget *Speicherprotokoll_Fenster();

// The handlers (also called by tests).
void BtnPlausiClick(TForm_erfunb &Fenster);
void BitBtnNeuberechnungClick(TForm_erfunb &Fenster);
void QZBtnFormbriefeClick(TForm_erfunb &Fenster);
void BtnKopierenClick(TForm_erfunb &Fenster);

} // namespace qz::contract
