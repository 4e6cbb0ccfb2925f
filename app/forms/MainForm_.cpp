// The main window's description. Within a parent, the order of the entries is the tab order.

#include "app/MainForm.h"
#include "app/forms/Version.h"

// clang-format off
namespace {

// The page "Setting": a name, a value and a unit on each line.
constexpr TBounds NameAt(int top)    { return { 12, top, 126, 18}; }
// Ends at 142 + 112 = 254, which leaves 6 before the unit at 260.
constexpr TBounds ReadingAt(int top) { return {142, top, 112, 18}; }
constexpr TBounds UnitAt(int top)    { return {260, top,  34, 18}; }
// Raised by 2 because a list is 6 higher than its name: for top 90 the list spans 88 to 112 and
// the name 90 to 108, so their middles are within 1 of each other.
constexpr TBounds ListAt(int top)    { return {142, top - 2, 112, 24}; }

// The page "Adjust": three blocks of a heading, two lines and a button.
constexpr TBounds StepAt(int top)       { return {  6, top,  52, 18}; }
constexpr TBounds StepTextAt(int top)   { return { 63, top, 234, 18}; }
// Ends at 7 + 86 = 93, exactly where OffsetAt begins, so a wider name would run into the offset.
constexpr TBounds AxisAt(int top)       { return {  7, top,  86, 20}; }
// Ends at 148 + 115 = 263, the same right edge as ArrowsAt, so the boxes of all three blocks line
// up.
constexpr TBounds SizeAt(int top)       { return {148, top, 115, 20}; }
constexpr TBounds OffsetAt(int top)     { return { 93, top,  52, 20}; }
constexpr TBounds AdjustAt(int top)     { return {148, top,  45, 20}; }
// AdjustAt, this and ArrowsAt join without gaps: 148 + 45 = 193, 193 + 55 = 248. Changing one
// width means moving what follows it.
constexpr TBounds AdjustmentAt(int top) { return {193, top,  55, 20}; }
constexpr TBounds ArrowsAt(int top)     { return {248, top,  15, 20}; }
constexpr TBounds AxisUnitAt(int top)   { return {267, top,  31, 20}; }
constexpr TBounds ActionAt(int top)     { return {148, top, 147, 25}; }

// Beyond the edges of a window that can be neither resized nor scrolled.
constexpr TBounds RightOfWindow(int line) { return {340, 8 + 28 * line, 120, 20}; }
constexpr TBounds BelowWindow(int line)   { return {8, 420 + 28 * line, 120, 20}; }

}  // namespace

TForm::TDescription TMainForm_::DescribeWindow() {
  // The version is joined to the caption at compile time, giving "KOTAR V2.03-01". This works only
  // while PRODUCT_VERSION is a plain string literal.
  return {.Caption = "KOTAR V" PRODUCT_VERSION, .Width = 315, .Height = 394, .ClientSize = true,
          .BorderStyle = bsSingle, .Font = {"Arial", -13, true}};
}

// The order of the steps matters: TSSetting is added before its sheets, and the sheets before the
// page methods, which dereference them.
void TMainForm_::DescribeComponents() {
  OnShow = Handler(&TMainForm_::FormShow);
  OnIdle = Handler(&TMainForm_::FormIdle);

  Add(CBConnects, {.Bounds = {6, 7, 208, 24}, .OnChange = Handler(&TMainForm_::CBConnectsChange),
                   .OnDropDown = Handler(&TMainForm_::CBConnectsDropDown)});
  // Spans 220 to 310, the right edge that LaVer below also keeps (239 + 71), 5 short of the
  // window's width of 315.
  Add(BuConnect, {.Bounds = {220, 6, 90, 26}, .Caption = "Connect", .Enabled = false,
                  .OnClick = Handler(&TMainForm_::BuConnectClick)});
  Add(Label1,  {.Bounds = {  7, 36,  43, 18}, .Caption = "Model"});
  Add(LaMName, {.Bounds = { 52, 36, 128, 18}, .Caption = " "});
  Add(Label2,  {.Bounds = {184, 36,  53, 18}, .Caption = "Version"});
  Add(LaVer,   {.Bounds = {239, 36,  71, 18}, .Caption = " "});

  // Reaches 3 + 309 = 312 across and 57 + 334 = 391 down, so a margin of 3 remains in a window of
  // 315 by 394. A larger page needs a larger window.
  Add(TSSetting, {.Bounds = {3, 57, 309, 334}, .OnChange = Handler(&TMainForm_::TSSettingChange)});
  TSSetting->Add(TabSheet1, {.Caption = "Setting"});
  TSSetting->Add(TabSheet2, {.Caption = "Adjust"});
  // Gets no controls in this description, and its tab is kept out of sight.
  TSSetting->Add(TabSheet3, {.Caption = "TabSheet3", .Enabled = false, .TabVisible = false});
  DescribeSettingPage();
  DescribeAdjustPage();
  DescribeOffScreen();

  Add(Timer1, {.Interval =  100, .OnTimer = Handler(&TMainForm_::Timer1Timer)});
  Add(Timer2, {.Interval =  100, .OnTimer = Handler(&TMainForm_::Timer2Timer)});
  // Twenty times the interval of the other two timers.
  Add(Timer3, {.Interval = 2000, .OnTimer = Handler(&TMainForm_::Timer3Timer)});
  Add(Comm1, {.Properties = {.DeviceName = "Com1", .MonitorEvents = AllCommEvents,
                             .FlowControl = fcNone}});
  // The port that ReadThread polls and purges when the link type is ltSerial.
  Add(Comm2, {.Properties = {.DeviceName = "Com2", .MonitorEvents = AllCommEvents,
                             .FlowControl = fcNone}});
}

// The controls of a row share one top, so a row moves only if that number changes in each of them.
// Readings are 20 apart and lists 26, which leaves 2 between lists 24 high.
void TMainForm_::DescribeSettingPage() {
  TTabSheet& page = *TabSheet1;
  page.Add(Label3,   {.Bounds = NameAt(6), .Caption = "Paper Length (X)"});
  page.Add(LaLength, {.Bounds = ReadingAt(6), .Caption = "0", .Alignment = taRightJustify});
  // Has no caption here, and neither has Label21, so both units stay blank until other code sets
  // them.
  page.Add(Label20,  {.Bounds = UnitAt(6)});

  page.Add(Label4,  {.Bounds = NameAt(26), .Caption = "Paper Width (Y)"});
  page.Add(LaWidth, {.Bounds = ReadingAt(26), .Caption = "0", .Alignment = taRightJustify});
  page.Add(Label21, {.Bounds = UnitAt(26)});

  page.Add(Label5,  {.Bounds = NameAt(46), .Caption = "Blade Force"});
  page.Add(LaForce, {.Bounds = ReadingAt(46), .Caption = "0", .Alignment = taRightJustify});
  page.Add(Label28, {.Bounds = UnitAt(46), .Caption = "g"});
  // Starts at its minimum of 5. It takes the strip from 66 to 82 between the force reading and the
  // next row at 90, which is why that row is further down than the usual step.
  page.Add(SBForce, {.Bounds = {12, 66, 277, 16}, .Min = 5, .Max = 400, .Position = 5,
                     .Visible = false, .OnChange = Handler(&TMainForm_::SBForceChange)});

  page.Add(Label7,   {.Bounds = NameAt(90), .Caption = "Blade Offset"});
  // Described without items, unlike the lists below, so there is nothing to choose until other
  // code fills it.
  page.Add(CBOffset, {.Bounds = ListAt(90), .Enabled = false,
                      .OnChange = Handler(&TMainForm_::CBOffsetChange)});
  page.Add(Label29,  {.Bounds = UnitAt(90), .Caption = "mm", .Visible = false});

  page.Add(Label9,   {.Bounds = NameAt(116), .Caption = "Media Type"});
  // The order of the items fixes their indexes: "Single" is 0 and "Roll" is 1. Swapping them would
  // change the meaning for code that goes by the index; the same holds for the lists that follow.
  // From here to CBSmooth no change handler is given either, so a new choice calls nothing by
  // itself.
  page.Add(CBMedia,  {.Bounds = ListAt(116), .Items = {"Single", "Roll"}, .Enabled = false});
  page.Add(Label6,   {.Bounds = NameAt(142), .Caption = "Media Weight"});
  page.Add(CBWeight, {.Bounds = ListAt(142), .Items = {"Heavy", "Light"}, .Enabled = false});
  page.Add(Label8,   {.Bounds = NameAt(168), .Caption = "Auto Unroll"});
  page.Add(CBUnroll, {.Bounds = ListAt(168), .Items = {"Disable", "Enable"}, .Enabled = false});
  page.Add(Label10,  {.Bounds = NameAt(194), .Caption = "Vector Quality"});
  page.Add(CBAccel,  {.Bounds = ListAt(194), .Items = {"Fine", "Draft"}, .Enabled = false});
  page.Add(Label11,  {.Bounds = NameAt(220), .Caption = "Vector Smooth"});
  page.Add(CBSmooth, {.Bounds = ListAt(220), .Items = {"Disable", "Enable"}, .Enabled = false});
  page.Add(Label37,  {.Bounds = NameAt(246), .Caption = "Unit"});
  // Index 0, "mm/g", agrees with the "g" and "mm" captions given to the unit labels on both pages.
  // Starting with the other entry would mean changing those captions too.
  page.Add(CoUnit,   {.Bounds = ListAt(246), .Items = {"mm/g", "Inch/oz"}, .ItemIndex = 0,
                      .Enabled = false, .OnChange = Handler(&TMainForm_::CoUnitChange)});

  // The last list ends at 246 - 2 + 24 = 268, leaving 6 above the buttons. The pair spans 12 to
  // 289, as wide as SBForce.
  page.Add(BuUpdate, {.Bounds = {12, 274, 135, 26}, .Caption = "Update", .Enabled = false,
                      .OnClick = Handler(&TMainForm_::BuUpdateClick)});
  page.Add(BuQuery, {.Bounds = {154, 274, 135, 26}, .Caption = "Read Parameters", .Enabled = false,
                     .OnClick = Handler(&TMainForm_::BuQueryClick)});
}

// Each block lies 100 below the one before: headings at 5, 105 and 205, first lines at 27, 127 and
// 227, buttons at 74, 174 and 274. An extra line in a block would break that step.
void TMainForm_::DescribeAdjustPage() {
  TTabSheet& page = *TabSheet2;
  page.Add(Label13, {.Bounds = StepAt(5), .Caption = "STEP1", .Alignment = taCenter,
                     .Color = clSkyBlue});
  page.Add(Label31, {.Bounds = StepTextAt(5), .Caption = "Draw a square for testing"});
  page.Add(Label15,      {.Bounds = AxisAt(27), .Caption = "Length (X)"});
  page.Add(EdTestDraw_X, {.Bounds = SizeAt(27), .Text = "500.0", .SoftBevel = true});
  page.Add(Label32,      {.Bounds = AxisUnitAt(27), .Caption = "mm"});
  page.Add(Label14,      {.Bounds = AxisAt(50), .Caption = "Width (Y)"});
  page.Add(EdTestDraw_Y, {.Bounds = SizeAt(50), .Text = "500.0", .SoftBevel = true});
  page.Add(Label33,      {.Bounds = AxisUnitAt(50), .Caption = "mm"});
  // Ends at 74 + 25 = 99, which leaves 6 before the next heading at 105.
  page.Add(BuScale1, {.Bounds = ActionAt(74), .Caption = "Scaling Test", .Enabled = false,
                      .OnClick = Handler(&TMainForm_::BuScale1Click)});

  page.Add(Label34, {.Bounds = StepAt(105), .Caption = "STEP2", .Alignment = taCenter,
                     .Color = clSkyBlue});
  page.Add(Label16, {.Bounds = StepTextAt(105), .Caption = "Measure and enter the actual output"});
  page.Add(Label19,     {.Bounds = AxisAt(127), .Caption = "Length (X)"});
  // Starts with the same 500.0 as EdTestDraw_X, so until it is edited the measured length equals
  // the length to draw. EdMeasure_y matches EdTestDraw_Y in the same way.
  page.Add(EdMeasure_x, {.Bounds = SizeAt(127), .Text = "500.0", .SoftBevel = true});
  page.Add(Label18,     {.Bounds = AxisUnitAt(127), .Caption = "mm"});
  page.Add(Label17,     {.Bounds = AxisAt(150), .Caption = "Width (Y)"});
  page.Add(EdMeasure_y, {.Bounds = SizeAt(150), .Text = "500.0", .SoftBevel = true});
  page.Add(Label35,     {.Bounds = AxisUnitAt(150), .Caption = "mm"});
  page.Add(BuScale2, {.Bounds = ActionAt(174), .Caption = "Calibrate", .Enabled = false,
                      .OnClick = Handler(&TMainForm_::BuScale2Click)});

  // Uses bounds of its own, because this heading is too long for the 52 of StepAt and has no step
  // text beside it.
  page.Add(Label36, {.Bounds = {6, 205, 150, 18}, .Caption = "KVSII Offset Function",
                     .Alignment = taCenter, .Color = clSkyBlue});
  page.Add(Label23,          {.Bounds = AxisAt(227), .Caption = "KVS X Offset"});
  page.Add(LaKVSII_X_Offset, {.Bounds = OffsetAt(227), .Caption = "0.000", .Alignment = taCenter});
  page.Add(Label25,          {.Bounds = AdjustAt(227), .Caption = "Adjust "});
  page.Add(EdKVSII_X_Offset, {.Bounds = AdjustmentAt(227), .Text = "0", .SoftBevel = true});
  // Nothing in this entry ties the arrows to the box on their left, so a step shows in the text
  // only if code carries it there. The range is the same both ways, 100 up or down.
  page.Add(UpDown1, {.Bounds = ArrowsAt(227), .Min = -100, .Max = 100, .Enabled = false,
                     .OnChangingEx = Handler(&TMainForm_::UpDown1ChangingEx),
                     .OnClick = Handler(&TMainForm_::UpDown1Click)});
  page.Add(Label27,          {.Bounds = AxisUnitAt(227), .Caption = "mm"});
  page.Add(Label22,          {.Bounds = AxisAt(250), .Caption = "KVS Y Offset"});
  page.Add(LaKVSII_Y_Offset, {.Bounds = OffsetAt(250), .Caption = "0.000", .Alignment = taCenter});
  page.Add(Label24,          {.Bounds = AdjustAt(250), .Caption = "Adjust "});
  page.Add(EdKVSII_Y_Offset, {.Bounds = AdjustmentAt(250), .Text = "0.000", .SoftBevel = true});
  // Has its own pair of handlers, so the two axes are adjusted separately.
  page.Add(UpDown2, {.Bounds = ArrowsAt(250), .Min = -100, .Max = 100, .Enabled = false,
                     .OnChangingEx = Handler(&TMainForm_::UpDown2ChangingEx),
                     .OnClick = Handler(&TMainForm_::UpDown2Click)});
  page.Add(Label26,          {.Bounds = AxisUnitAt(250), .Caption = "mm"});
  // The lowest control of the page, ending at 274 + 25 = 299. TSSetting is 334 high, and its row
  // of tabs has to fit in that as well.
  page.Add(BuKVSIIUpdate, {.Bounds = ActionAt(274), .Caption = "KVSII Offset Update",
                           .Enabled = false, .OnClick = Handler(&TMainForm_::BuKVSIIUpdateClick)});

  // These two share the rows of BuScale1 and BuScale2 and end at 6 + 130 = 136, clear of the
  // buttons at 148. They are invisible and get no handler here.
  page.Add(Button6, {.Bounds = {6, 74, 130, 25}, .Caption = "Blade Force Test", .Visible = false});
  page.Add(Button4, {.Bounds = {6, 174, 130, 25}, .Caption = "Offset Test", .Visible = false});
}

// These controls are out of the user's sight but exist as objects, so the form's code can use
// their captions and positions like those of the others. Check for such uses before taking an
// entry out.
void TMainForm_::DescribeOffScreen() {
  Add(LaOffset, {.Bounds = RightOfWindow(0), .Caption = "LaOffset"});
  // Kept from view by its place alone, whereas SBSpeed is also marked invisible. With a large
  // change of 10, four such steps cover the range from 0 to 40.
  Add(SBOffset, {.Bounds = RightOfWindow(1), .Min = 0, .Max = 40, .LargeChange = 10,
                 .OnChange = Handler(&TMainForm_::SBOffsetChange)});
  Add(LaMedia,  {.Bounds = RightOfWindow(2), .Caption = "LaMedia"});
  Add(LaWeight, {.Bounds = RightOfWindow(3), .Caption = "LaWeigth"});
  Add(LaUnroll, {.Bounds = RightOfWindow(4), .Caption = "LaUnroll"});
  Add(LaAccel,  {.Bounds = RightOfWindow(5), .Caption = "LaAccel"});
  Add(LaSmooth, {.Bounds = RightOfWindow(6), .Caption = "LaSmooth"});
  Add(Label12,  {.Bounds = RightOfWindow(7), .Caption = "Vecter Speed"});
  Add(Label38,  {.Bounds = RightOfWindow(8), .Caption = "Speed"});
  Add(SBSpeed,  {.Bounds = RightOfWindow(9), .Min = 3, .Max = 600, .Position = 5, .Visible = false,
                 .OnChange = Handler(&TMainForm_::SBSpeedChange)});
  Add(LaSpeed,  {.Bounds = RightOfWindow(10), .Caption = "0"});
  // The last line on this side, at 8 + 28 * 11 = 316. It is still level with the window, so only
  // the left edge of 340 keeps it out of view.
  Add(Label40,  {.Bounds = RightOfWindow(11), .Caption = "mm/sec"});

  Add(LaXScale, {.Bounds = BelowWindow(0), .Caption = "LaXScale"});
  Add(LaYScale, {.Bounds = BelowWindow(1), .Caption = "LaYScale"});
  Add(LaCName,  {.Bounds = BelowWindow(2), .Caption = "LaLength"});
  Add(LaDate,   {.Bounds = BelowWindow(3), .Caption = "LaLength"});
  Add(LaTime,   {.Bounds = BelowWindow(4), .Caption = "LaLength"});
  Add(KVSOFFSET_outputevalue, {.Bounds = BelowWindow(5), .Caption = "KVSOFFSET"});
  Add(Button1,  {.Bounds = BelowWindow(6), .Caption = "Scan"});
  Add(Button2,  {.Bounds = BelowWindow(7), .Caption = "Query"});
  Add(Memo1,    {.Bounds = BelowWindow(8)});
  Add(Edit3,    {.Bounds = BelowWindow(9), .Text = "Edit3"});

  // Its area, 120 to 180 across and 200 to 218 down, lies wholly inside that of TSSetting, 3 to
  // 312 and 57 to 391.
  Add(Label30,  {.Bounds = {120, 200, 60, 18}, .Caption = "Label30"});  // beneath the pages
}
// clang-format on
