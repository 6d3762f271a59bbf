#pragma once
// "Site access": a first, simple view of the site access plan of the active
// folder: its cards with their doors, a search box, "Revoke everywhere..." on
// the selected card (after a confirmation naming the doors) and "Compile",
// which puts the plan into the doors' data files and shows the report per
// door; "Update all readers" then writes them. The plan's work is done by
// PlanService, as vek02-cli plan does it.
#include "plan/PlanTypes.h"

#include <QDialog>
#include <functional>
#include <memory>

class PlanService;
class SqlPlanStore;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

class SiteAccessDialog : public QDialog {
    Q_OBJECT
public:
    enum Column { CardColumn, FacilityColumn, PersonColumn, FromColumn, ToColumn, DoorsColumn, ColumnCount };

    // The plan in `database` (empty: site.db in `folder`); the doors are the
    // folder's reader files.
    SiteAccessDialog(const QString& folder, const QString& database, const QString& codePage,
                     QWidget* parent = nullptr);
    ~SiteAccessDialog() override;

    // Asks the operator a yes/no question; a message box unless a test sets another.
    using Confirm = std::function<bool(const QString& question)>;
    void setConfirm(Confirm confirm) { m_confirm = std::move(confirm); }

    // Reads the plan again and shows the rows the search box lets through.
    void reload();
    void revokeSelected();
    void compile();

signals:
    // A compile changed the doors' data files: what shows them reads them again.
    void filesCompiled();

public:

    QLineEdit* edSearch = nullptr;
    QTableWidget* cardList = nullptr;
    QPushButton* btnRevoke = nullptr;
    QPushButton* btnCompile = nullptr;
    QPushButton* btnClose = nullptr;
    QPlainTextEdit* reportText = nullptr;
    QLabel* lblStatus = nullptr;

private:
    void showRows();
    std::optional<qint64> selectedCard() const;

    std::unique_ptr<SqlPlanStore> m_store;
    std::unique_ptr<PlanService> m_service;
    PlanContent m_plan;
    bool m_open = false;
    Confirm m_confirm;
};
