#pragma once
#include <QString>

// A data file name as typed for a new or renamed reader file: ".vtd" is added
// unless the name ends in exactly ".vtd" (so "Door2.VTD" becomes "Door2.VTD.vtd").
QString withVtdExtension(const QString& name);

// Why `fileName` cannot be a reader file in the active folder (a path
// separator or a relative part would put it elsewhere, the reader table holds
// at most 50 characters of it); empty when it can.
QString dataFileNameProblem(const QString& fileName);
