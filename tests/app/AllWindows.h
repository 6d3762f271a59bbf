#pragma once
// Every window of the program for the tests that walk them all: the main
// window with the dialogs it owns (those it makes at first use made now), and
// the dialogs that other parts make, each on its own.
#include "support/WindowHarness.h"

#include "dialogs/NewFileNameDialog.h"
#include "dialogs/SerialNumberDialog.h"
#include "dialogs/NoteDialog.h"
#include "dialogs/SiteAccessDialog.h"
#include "report/CardListTemplate.h"
#include "report/widgets/TemplateEditor.h"

#include <QDialog>

struct AllWindows {
    AllWindows()
        : editor(
            report::cardListTemplate(), harness.folder.path(),
            [](const report::ReportTemplate&, QString*) { return std::optional<report::PreparedReport>(); },
            harness.questions)
    {
        harness.window().changeCardDialog();
        harness.window().setFunctionsDialog();
        harness.window().autoFillPersonDialog();
    }

    // The main window first, then every dialog, each a window of its own.
    QList<QWidget*> windows()
    {
        QList<QWidget*> out{&harness.window()};
        for (QDialog* dialog : harness.window().findChildren<QDialog*>())
            out << dialog;
        out << &rename << &serial << &note << &editor << &siteAccess;
        return out;
    }

    // What a test names a window by: its object name, else its class.
    static QString nameOf(const QWidget* window)
    {
        return window->objectName().isEmpty() ? QString::fromLatin1(window->metaObject()->className())
                                              : window->objectName();
    }

    // The window `object` acts in: its nearest window ancestor, a pop-up (a
    // menu, a list box's drop-down list) counting as part of the window that owns it.
    static QWidget* windowOf(QObject* object)
    {
        for (QObject* o = object; o; o = o->parent()) {
            auto* w = qobject_cast<QWidget*>(o);
            if (w && w->isWindow() && w->windowType() != Qt::Popup)
                return w;
        }
        return nullptr;
    }

    // The objects of type T under `window` that act in it, not in a dialog it owns.
    template <class T> static QList<T*> ownChildren(QWidget* window)
    {
        QList<T*> out;
        for (T* child : window->findChildren<T*>())
            if (windowOf(child) == window)
                out << child;
        return out;
    }

    WindowHarness harness;
    NewFileNameDialog rename;
    SerialNumberDialog serial;
    NoteDialog note;
    report::TemplateEditor editor;
    SiteAccessDialog siteAccess{harness.folder.path(), QString(), QStringLiteral("windows-1252")};
};
