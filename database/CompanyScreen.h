#pragma once

class BindableList;
class BindablePanel;
class Database;

// What the company database reloads after another file has been connected: the lists and the
// single-row panels of the main window, and the two steps that belong to the window itself.
// The main window implements it; the company database sees no widget.
class CompanyScreen {
public:
    virtual ~CompanyScreen() = default;

    virtual BindableList& employeeList() = 0;
    virtual BindableList& vendorList() = 0;
    virtual BindablePanel& companyPanel() = 0;
    virtual BindablePanel& preparerPanel() = 0;
    virtual BindablePanel& paramsW2Panel() = 0;
    virtual BindablePanel& params1099Panel() = 0;

    // Loads the 1099 parameters and puts their stored return type back: the payee list and
    // panel are enabled for it, or disabled and no return type chosen when none is stored. The
    // payee panel is laid out for it by the "Add" of startNewRecords, which always follows.
    virtual void restoreReturnType(Database* db) = 0;
    // Starts the employee and payee panels on a new, empty record (their "Add").
    virtual void startNewRecords() = 0;
};
