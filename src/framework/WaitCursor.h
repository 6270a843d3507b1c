#pragma once
// The busy pointer for the life of a scope, like QSignalBlocker for signals: set on
// construction, put back on any exit (a return, an exception). Nested guards stack, as Qt's
// override cursors do. Without a GUI application (a console tool) it does nothing.

namespace quintor {

class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;

private:
    bool m_active = false;
};

// Shows the busy pointer while the data layer runs a statement (db/ has no widgets: it only
// says when statements begin and end). The program installs it at start-up.
void installStatementWaitCursor();
void removeStatementWaitCursor();

} // namespace quintor
