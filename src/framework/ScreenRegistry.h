#pragma once
// Screens opened by name. The program fills the registry at start-up (app/) with one opener
// per screen: a function that creates the screen, shows it modally through the UI seam and
// destroys it. The main menu opens its commands through it by transaction name, and a screen
// of one subsystem opens a screen of another subsystem that builds on it (the refined client
// search opening the billing e-mail) without linking to it, so the libraries keep one
// direction. A screen opened that way may take a context from its caller: the refined search
// hands the e-mail and control screens the clients it lists (a QVariantList of client codes,
// CCODREDUZIDO).

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <map>

class QWidget;

namespace quintor {

class ScreenRegistry {
public:
    // Creates the screen with `parent` as its owner window, runs it modally, destroys it.
    using Opener = std::function<void(QWidget *parent)>;
    // The same for a screen that works on what its caller hands it (null when the caller
    // hands nothing, as the main menu does).
    using ContextOpener = std::function<void(QWidget *parent, const QVariant &context)>;

    // The registry of the program.
    static ScreenRegistry &instance();

    // Registers (or replaces) the opener of `name`; names compare without regard to case.
    // An opener without a context ignores the one a caller hands it.
    void add(const QString &name, Opener opener);
    void add(const QString &name, ContextOpener opener);
    void remove(const QString &name);
    void clear();
    bool contains(const QString &name) const;
    QStringList names() const;  // in upper case, sorted

    // Runs the opener of `name` with `context`; false when none is registered. Errors of the
    // screen propagate to the caller (and from an event handler to the global error handler).
    bool open(const QString &name, QWidget *parent = nullptr, const QVariant &context = QVariant()) const;

private:
    std::map<QString, ContextOpener> m_openers;  // by upper-case name
};

// Opens the screen registered as `name` (ScreenRegistry::instance().open).
bool openScreen(const QString &name, QWidget *parent = nullptr, const QVariant &context = QVariant());

} // namespace quintor
