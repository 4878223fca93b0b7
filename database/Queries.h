#pragma once

#include <QString>

// The queries that fill the main window's lists and single-row panels. Every part that changes
// employees or payees refills its list with the same list query, and the builds read the General
// page's saved rows with the queries that load its panels.
namespace queries {

inline const QString EmployeeList = QStringLiteral(
    "SELECT rowid AS Id, CONCAT(LastName, ', ', FirstName, ' ', MI) AS Name FROM Employee "
    "ORDER BY Name");
inline const QString VendorList =
    QStringLiteral("SELECT rowid AS Id, Name1 AS Name  FROM Vendor ORDER BY Name");

inline const QString CompanyPanel = QStringLiteral(
    "SELECT rowid AS Id, CompanyName, Add1, Add2, City, State, Zip, Phone, FederalId, StateTaxId, "
    "SSN FROM Company");
inline const QString PreparerPanel = QStringLiteral(
    "SELECT rowid AS Id, Preparer, Add1, Add2, City, State, Zip, Phone, EIN, PIN, Email FROM "
    "Preparer");
inline const QString ParamsW2Panel = QStringLiteral(
    "SELECT rowId AS Id, SubContactName, SubContactPhone, SubContactEmail, EmpContactName, "
    "EmpContactPhone, EmpContactEmail, TerminatingBusiness, EmploymentCode, TaxJurisdictionCode, "
    "KindEmployer, PreparerCode, OtherEIN, TaxYear FROM Params");
inline const QString Params1099Panel = QStringLiteral(
    "SELECT rowid AS Id, PayYr, PriorYr, TransTIN, TransCtrlCd, ContactName, ContactPhone, "
    "ContactEmail, FedState, ReturnType, ForeignInd, TransAgentInd, LastFilingInd, TestInd FROM "
    "Params1099");

// One employee or payee by row id, every column of its table.
inline const QString EmployeeRow = QStringLiteral(
    "SELECT rowid AS Id, FirstName, MI, LastName, Add1, Add2, City, State, Zip, SSN, ForeignState, "
    "ForeignPostCode, Country, FedWages, FedTax, SSWages, SSTax, McareWages, McareTax, SSTips, "
    "DepCare, k401, b403, k408, b457, c501, Sec457, NQPD, NonTaxCombat, TermLife, Stock, Simple, "
    "RetirePlan, Statutory, ThirdParty, HealthSavings, Roth401k, Roth403b, a409, AllocTips, "
    "UncolTips, MedSav, Adoption, HealthCoverage, SmallEmpHealth, QualEquity, AggDefer, "
    "McaidWaiver, UncolSSLifeIns, UncolMcareLifeIns, Inc409A, Roth457, PRTaxWages, PRComm, "
    "PRAllow, PRTips, PRTtlWages, PRTax, RetireFund, ISWages, ISTax FROM Employee WHERE rowid = ?");
inline const QString VendorRow = QStringLiteral(
    "SELECT rowid AS Id, CorReturnInd, TINType, TIN, AccountNo, Box1, Box2, Box3, Box4, Box5, "
    "Box6, Box7, Box8, Box9, BoxA, BoxB, BoxC, BoxD, BoxE, BoxF, BoxG, BoxH, BoxJ, ForeignInd, "
    "Name1, Name2, Addr, City, State, Zip, TIN2, ForeignCountry, DirectSales, CUSIP, FATCA, "
    "StateIncomeTax, LocalIncomeTax, CombineFedStateCd FROM Vendor WHERE rowid = ?");

} // namespace queries
