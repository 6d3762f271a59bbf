/*
 * Supplies the built-in card list layout as XML text and as a parsed template. All sizes and
 * positions are in millimetres, and object positions are relative to the top-left corner of their
 * band. Bracketed references are filled in later by prepareReport from the two named sources.
 */
#include "report/CardListTemplate.h"

#include "report/ReportTemplateXml.h"

namespace report {

// Each band's objects are placed from its own top. The DataHeader is listed once, so it prints
// only on the first page, while PageHeader and PageFooter repeat on every page. emptyWhen="0"
// blanks a master card or card number of 0. highlightWhen gives a row's ID and card number the
// highlight colour when its IsCardChanged field is true. A CheckBox is ticked when its referenced
// field reads as true. The PageHeader is 14 mm high: a 10 mm title rectangle plus a 4 mm gap
// before the body.
QByteArray cardListTemplateXml()
{
    // A4 portrait, 10 mm margins: bands are 190 mm wide.
    return QByteArrayLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<Report version="1" name="Card list">
  <Page width="210" height="297" left="10" top="10" right="10" bottom="10"/>
  <Band type="PageHeader" height="14">
    <Rect x="0" y="0" width="190" height="10" fill="#ffffcc" rounded="true"/>
    <Text x="2" y="1" width="186" height="8" size="20" bold="true" color="#000080" align="center">VEK DATA FILE</Text>
  </Band>
  <Band type="DataHeader" height="38">
    <Text x="3" y="0" width="25" height="5" size="11">Vtd file name:</Text>
    <Text x="29" y="0" width="86" height="5" size="11">[frxDBVEKReaders.VtdFileN]</Text>
    <Text x="3" y="6" width="25" height="5" size="11">VEK SN:</Text>
    <Text x="29" y="6" width="28" height="5" size="11">[frxDBCards.VEKSerial]</Text>
    <Text x="3" y="12" width="25" height="5" size="11">Version:</Text>
    <Text x="29" y="12" width="21" height="5" size="11">[frxDBVEKReaders.Version_calc]</Text>
    <Text x="3" y="18" width="25" height="5" size="11">Master card:</Text>
    <Text x="29" y="18" width="21" height="5" size="11" emptyWhen="0">[frxDBCards.MasterCard]</Text>
    <Text x="3" y="24" width="25" height="5" size="11">REX function:</Text>
    <Text x="29" y="24" width="40" height="5" size="11">[frxDBVEKReaders.REX_calc]</Text>
    <Text x="82" y="18" width="23" height="5" size="11">AS address:</Text>
    <Text x="106" y="18" width="9" height="5" size="11">[frxDBCards.ASAdr]</Text>
    <Text x="82" y="24" width="23" height="5" size="11">Relay time:</Text>
    <Text x="106" y="24" width="9" height="5" size="11">[frxDBVEKReaders.RelayT_Calc]</Text>
    <Text x="118" y="0" width="11" height="5" size="11" align="right">Note:</Text>
    <Text x="130" y="0" width="59" height="28" size="11" frame="true" wrap="true">[frxDBCards.Note]</Text>
    <Line x="0" y="30" width="190" height="0"/>
    <Text x="0" y="33" width="16" height="5" frame="true" align="center">ID:</Text>
    <Text x="16" y="33" width="29" height="5" frame="true" align="center">Card number:</Text>
    <Text x="45" y="33" width="56" height="5" frame="true" align="center">Person:</Text>
    <Text x="101" y="33" width="19" height="5" frame="true" align="center">R active:</Text>
    <Text x="120" y="33" width="70" height="5" frame="true" align="center">Card function:</Text>
  </Band>
  <Band type="MasterData" height="5" dataset="frxDBCards">
    <Text x="0" y="0" width="16" height="5" frame="true" align="center" highlightWhen="[frxDBCards.IsCardChanged]">[frxDBCards.ID]</Text>
    <Text x="16" y="0" width="29" height="5" frame="true" align="center" emptyWhen="0" highlightWhen="[frxDBCards.IsCardChanged]">[frxDBCards.CardNoSaved]</Text>
    <Text x="45" y="0" width="56" height="5" frame="true" align="center">[frxDBCards.CardHolder]</Text>
    <CheckBox x="101" y="0" width="19" height="5" frame="true">[frxDBCards.FuncR_str]</CheckBox>
    <Text x="120" y="0" width="70" height="5" frame="true" align="center">[frxDBCards.FuncVEK_str]</Text>
  </Band>
  <Band type="PageFooter" height="6">
    <Line x="0" y="0" width="190" height="0"/>
    <Text x="2" y="1" width="60" height="5">Date: [Date], Time: [Time]</Text>
    <Text x="139" y="1" width="49" height="5" align="right">Page [Page#] of [TotalPages#]</Text>
  </Band>
</Report>
)");
}

// The template is parsed again on each call. Q_ASSERT_X stops a debug build if the built-in XML
// fails to parse. Without the assert, a default-constructed ReportTemplate is returned.
ReportTemplate cardListTemplate()
{
    QString error;
    auto tpl = parseTemplate(cardListTemplateXml(), &error);
    Q_ASSERT_X(tpl, "cardListTemplate", qPrintable(error));
    return tpl ? *tpl : ReportTemplate{};
}

} // namespace report
