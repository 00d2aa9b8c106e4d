#pragma once
// The procedure name of every window: its POSITION.INI section, its entry in
// OpenWindows and the name of its command in the frame. One constant each, so
// a misspelt name cannot compile.
#include <QString>

namespace bv::procedure {

// The frame and the windows of the shell.
inline const QString Main = QStringLiteral("Main");
inline const QString About = QStringLiteral("About");
inline const QString Help = QStringLiteral("Help");
inline const QString GetPassword = QStringLiteral("GetPassword");
inline const QString Setup = QStringLiteral("Setup");

// Locations and categories.
inline const QString BrowseBRENVOLT = QStringLiteral("BrowseBRENVOLT");
inline const QString UpdateBRENVOLT = QStringLiteral("UpdateBRENVOLT");
inline const QString BrowseCategories = QStringLiteral("BrowseCategories");
inline const QString UpdateCategories = QStringLiteral("UpdateCategories");
inline const QString UpdateCatHTML = QStringLiteral("UpdateCatHTML");
inline const QString SelectCategories = QStringLiteral("SelectCategories");
inline const QString BrowseURL_K_Category = QStringLiteral("BrowseURL:K_Category");
inline const QString WizardNewURL = QStringLiteral("Wizard:NewURL");
// The list extension of the locations browser: its column properties and its graph.
inline const QString ListColumns = QStringLiteral("ListColumns");
inline const QString ListGraph = QStringLiteral("ListGraph");

// Import and export.
inline const QString ImportMain = QStringLiteral("ImportMain");
inline const QString ImportFile = QStringLiteral("ImportFile");
inline const QString ImportHelp = QStringLiteral("ImportHelp");
inline const QString AskCategory = QStringLiteral("AskCategory");
inline const QString UpdateCategoriesNoMDI = QStringLiteral("UpdateCategoriesNoMDI");
inline const QString Export = QStringLiteral("Export");
inline const QString ExportHelp = QStringLiteral("ExportHelp");
inline const QString ExportFile = QStringLiteral("ExportFile");
inline const QString ExportFileDescription = QStringLiteral("ExportFileDescription");
inline const QString ImportBRENVOLT = QStringLiteral("ImportBRENVOLT");
inline const QString ImportURLProcess = QStringLiteral("ImportURLProcess");
inline const QString Read_IE_URLs = QStringLiteral("Read_IE_URLs");
inline const QString ReadBrowserBookmarks = QStringLiteral("ReadBrowserBookmarks");
inline const QString SelectProfile = QStringLiteral("SelectProfile");

// Link checking and the clipboard.
inline const QString ValidateAllLinks = QStringLiteral("ValidateAllLinks");
inline const QString TestLink = QStringLiteral("TestLink");
inline const QString ValidateIELinks = QStringLiteral("ValidateIELinks");
inline const QString MonitorClipboard = QStringLiteral("MonitorClipboard");
// The program's own backup and restore (when the backup program is not installed).
inline const QString BackupAndRestore = QStringLiteral("BackupAndRestore");

// Reports, and the query dialog of the browser and the report wizard.
inline const QString QueryWizard = QStringLiteral("QueryWizard");
// The saved queries ("Queries") and the form that names one ("Save Query").
inline const QString SavedQueries = QStringLiteral("SavedQueries");
inline const QString QueryDescription = QStringLiteral("QueryDescription");
inline const QString LocationReportWizard = QStringLiteral("LocationReportWizard");
// The report wizard's dialog of fields and order.
inline const QString ReportWizard = QStringLiteral("ReportWizard");
inline const QString PrintURL_K_Description = QStringLiteral("PrintURL:K_Description");
inline const QString PrintURL_K_Location = QStringLiteral("PrintURL:K_Location");
inline const QString PrintURL_K_Category = QStringLiteral("PrintURL:K_Category");
inline const QString PrintURL_K_Rating = QStringLiteral("PrintURL:K_Rating");
inline const QString PrintURL_K_Keyword = QStringLiteral("PrintURL:K_Keyword");
inline const QString PrintCAT_K_Category = QStringLiteral("PrintCAT:K_Category");

}  // namespace bv::procedure
