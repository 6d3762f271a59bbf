#pragma once
// The "*.fr3" template file: XML of a <Report> with one <Page> and its <Band>s,
// each holding <Text>, <Line>, <Rect> and <CheckBox> objects. Sizes are in
// millimetres, font sizes in points, colours as "#RRGGBB".
#include "report/ReportTemplate.h"

#include <QByteArray>
#include <optional>

namespace report {

// Reads a template; nullopt with `error` set ("line 3: unknown band kind ...")
// when the text is not a template.
std::optional<ReportTemplate> parseTemplate(const QByteArray& xml, QString* error);
QByteArray writeTemplate(const ReportTemplate& tpl);

// The same for files; a missing or unreadable file is an error with its path.
std::optional<ReportTemplate> loadTemplateFile(const QString& path, QString* error);
bool saveTemplateFile(const ReportTemplate& tpl, const QString& path, QString* error);

} // namespace report
