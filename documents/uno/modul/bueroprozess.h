#pragma once

// Only the office session includes this header: it names UNO types.

#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>

#include <QString>

#include <memory>

namespace qz::documents {

// The one headless LibreOffice process that serves a run of the program:
// started on first use with a profile of its own in a temporary folder and
// reached over a named pipe; ended when the program ends (or by Beenden).
class Bueroprozess
{
public:
    static Bueroprozess &Instanz();
    ~Bueroprozess();

    // The context and the desktop of the running office; starts and
    // connects it when needed. Raises Textverarbeitungsfehler with a German
    // message when LibreOffice is missing or does not answer in time.
    css::uno::Reference<css::uno::XComponentContext> Kontext();
    css::uno::Reference<css::frame::XComponentLoader> Desktop();

    bool Laeuft() const;
    void Beenden();

    // The office's program, empty when it is not installed.
    static QString Programm();
    // The folder of the office's program (tests point it elsewhere).
    static QString &Programmordner();

private:
    Bueroprozess();
    void Starten();

    struct Daten;
    std::unique_ptr<Daten> d;
};

} // namespace qz::documents
