// The main window, and the owner of all the application's state. Its methods are spread over the
// MainForm*.cpp files by concern; forms/MainForm_.cpp lays it out.
#pragma once

#include <atomic>
#include <mutex>
#include <optional>

#include "app/ReadThread_.h"
#include "app/UsbDeviceIo.h"
#include "app/UsbIF.h"
#include "app/UsbLibrary.h"
#include "comm/Comm.h"
#include "cutter/Calibration.h"
#include "cutter/Commands.h"
#include "cutter/Replies.h"
#include "cutter/Units.h"
#include "toolkit/Controls.h"
#include "toolkit/Exception.h"
#include "toolkit/Form.h"
#include "toolkit/Timer.h"

enum TLinkType : std::int32_t { ltSerial, ltUsbLibrary, ltUsbDevice };

// Ends an action whose link did not open, whose write failed or whose reply did not come.
class ENoMachine : public ENotice {
 public:
  ENoMachine() : ENotice("No Machine Connected") {}
};

class TMainForm_ : public TForm {
 public:
  explicit TMainForm_(TComponent* Owner);
  ~TMainForm_() override;

  // The top strip
  TComboBox* CBConnects;
  TButton* BuConnect;
  TLabel *Label1, *LaMName, *Label2, *LaVer;
  TPageControl* TSSetting;
  TTabSheet *TabSheet1, *TabSheet2, *TabSheet3;

  // The page "Setting"
  TLabel *Label3, *LaLength, *Label20, *Label4, *LaWidth, *Label21, *Label5, *LaForce, *Label28;
  TScrollBar* SBForce;
  TLabel *Label7, *Label29, *Label9, *Label6, *Label8, *Label10, *Label11, *Label37;
  TComboBox *CBOffset, *CBMedia, *CBWeight, *CBUnroll, *CBAccel, *CBSmooth, *CoUnit;
  TButton *BuUpdate, *BuQuery;

  // The page "Adjust"
  TLabel *Label13, *Label31, *Label15, *Label32, *Label14, *Label33;
  TLabel *Label34, *Label16, *Label19, *Label18, *Label17, *Label35;
  TEdit *EdTestDraw_X, *EdTestDraw_Y, *EdMeasure_x, *EdMeasure_y;
  TLabel *Label36, *Label23, *LaKVSII_X_Offset, *Label25, *Label27;
  TLabel *Label22, *LaKVSII_Y_Offset, *Label24, *Label26;
  TEdit *EdKVSII_X_Offset, *EdKVSII_Y_Offset;
  TUpDown *UpDown1, *UpDown2;
  TButton *BuScale1, *BuScale2, *BuKVSIIUpdate, *Button6, *Button4;

  // Out of sight
  TLabel *LaOffset, *LaMedia, *LaWeight, *LaUnroll, *LaAccel, *LaSmooth, *LaXScale, *LaYScale;
  TLabel *LaCName, *LaDate, *LaTime, *Label12, *Label38, *LaSpeed, *Label40;
  TLabel *KVSOFFSET_outputevalue, *Label30;
  TScrollBar *SBSpeed, *SBOffset;
  TButton *Button1, *Button2;
  TMemo* Memo1;
  TEdit* Edit3;

  TTimer* Timer1;  // shows the readings
  TTimer* Timer2;  // shows the KVS offsets
  TTimer* Timer3;  // brings the action buttons back
  TComm* Comm1;    // never opened
  TComm* Comm2;    // the serial link

 private:
  friend class ReadThread;

  // A way to reach a cutter.
  struct TConnection {
    TLinkType Type;
    std::string Text;        // names the COM port or the library device
    std::string DevicePath;  // for ltUsbDevice
  };

  // forms/MainForm_.cpp
  static TDescription DescribeWindow();
  void DescribeComponents();
  void DescribeSettingPage();
  void DescribeAdjustPage();
  void DescribeOffScreen();

  // MainForm.cpp
  void FormShow(TObject* Sender);
  void Timer3Timer(TObject* Sender);
  void BeginAction(TButton* button);

  // MainFormConnections.cpp
  void CBConnectsDropDown(TObject* Sender);
  void CBConnectsChange(TObject* Sender);
  void RefreshConnections();
  void ScanUsbDevices();
  void ListComPorts();
  void ListLibraryDevices();
  int ChosenLibraryDevice() const;

  // MainFormLink.cpp
  bool OpenLink();
  bool OpenSerialLink();
  bool OpenDeviceLink();
  void CloseLink();
  bool ModemLinesActive() const;
  void WriteLink(std::string_view bytes);
  bool TryWriteLink(std::string_view bytes);
  TTransferThread& Transfers();

  // MainFormProtocol.cpp
  void SendCommand(TCommandId id);
  std::string CommandText(TCommandId id) const;
  void DropLeftovers();
  void AwaitReply();
  bool ReplyOverdue() const;
  bool WasRead(TCommandId query) const;
  // On the reader thread:
  void ParseReply(const char* text);
  cutter::TVerdict StoreReply(std::string_view reply);
  void GiveUpReply();

  // MainFormRead.cpp
  void BuConnectClick(TObject* Sender);
  void BuQueryClick(TObject* Sender);
  void ForgetWhatWasRead();
  void ReadParameters();
  bool ModelConfirmed() const;
  static void RequireReading(bool read);

  // MainFormReadings.cpp
  void Timer1Timer(TObject* Sender);
  void ApplyModel(const std::string& name);
  void ShowReadings();
  void ShowIdentity();
  void SelectSettings();
  std::string ModelName() const;
  static bool IsKnownModel(const std::string& name);

  // MainFormSettings.cpp
  void BuUpdateClick(TObject* Sender);

  // MainFormUnits.cpp
  void CoUnitChange(TObject* Sender);
  void SBForceChange(TObject* Sender);
  void CBOffsetChange(TObject* Sender);
  void SBOffsetChange(TObject* Sender);
  void SBSpeedChange(TObject* Sender);
  std::optional<cutter::TUnit> Unit() const;
  cutter::TUnit UnitOrMetric() const;
  void SwitchBladeOffsetList(cutter::TUnit unit);
  void ShowUnitCaptions(cutter::TUnit unit);

  // MainFormCalibration.cpp
  void BuScale1Click(TObject* Sender);
  void BuScale2Click(TObject* Sender);
  cutter::TAxisTexts TestSize() const;
  cutter::TAxisTexts MeasuredSize() const;

  // MainFormKvs.cpp
  void TSSettingChange(TObject* Sender);
  void UpDown1ChangingEx(TObject* Sender, bool& AllowChange, short NewValue, TUpDownDirection);
  void UpDown2ChangingEx(TObject* Sender, bool& AllowChange, short NewValue, TUpDownDirection);
  void UpDown1Click(TObject* Sender, TUDBtnType Button);
  void UpDown2Click(TObject* Sender, TUDBtnType Button);
  void Timer2Timer(TObject* Sender);
  void BuKVSIIUpdateClick(TObject* Sender);
  void FormIdle(TObject* Sender);
  void ResetAdjustEdits(cutter::TUnit unit);
  void ShowSteps(TEdit* adjustment, const TUpDown* arrows, int steps);
  void ConvertSteps(TEdit* adjustment);
  void RequestKvsOffsets();
  void ShowKvsOffsets();
  void StoreKvsOffsets(double x, double y);

  // --- The main thread's own ---

  CUsbIF FUsbIF;
  std::vector<TConnection> FConnections;  // by position in CBConnects
  // What "Connect" opens: kept from when it was chosen, since each drop-down rebuilds the list.
  std::string FChosenText;
  std::string FChosenDevicePath;
  THandle FWriteHandle;
  std::optional<TTransferThread> FTransfers;

  std::optional<std::string> FAppliedModel;               // whose limits the controls have
  cutter::TUnit FOffsetTextUnit = cutter::TUnit::Metric;  // what CBOffset's text is written in
  bool FKvsUpdateRuns = false;  // until its offsets are read back; its button stays disabled

  // Since the last "Connect" or "Read Parameters" began:
  bool FReadingsShown = false;
  bool FKvsOffsetsShown = false;
  bool FReadFailureShown = false;

  // --- The hand-over ---

  // 1 while a reply is awaited. The main thread sets it and the reader clears it.
  std::atomic<std::int32_t> FBusy = 0;

  // Written by the main thread only while FBusy is 0, and read by the reader only while it is 1.
  CUsbLibrary FUsbLibrary;
  std::int32_t FUsbHandle = CUsbLibrary::NoDevice;
  THandle FReadHandle;
  TCommandId FLastCommandId{};
  ULONGLONG FReplyDeadline = 0;
  bool FDropping = false;  // the reader is to empty the link rather than wait for a reply

  // The reader's while FBusy is 1, otherwise the main thread's.
  bool FReplyCame = false;
  std::string FReplyError;  // why the reply did not convert; empty if it did
  bool FLeftovers = false;  // the link may hold bytes that answer no query still to be sent
  bool FReplyOwed = false;  // a query was given up, and its reply may yet come at any time
  std::string FLastIdentityReply;

  // Written by the reader while the read sequence holds the main thread, which has them otherwise.
  double FPaperLength = 0, FPaperWidth = 0;  // mm
  double FSpeed = 0;
  double FForce = 0;        // g
  double FBladeOffset = 0;  // micrometres
  double FVectorQuality = 0, FVectorSmooth = 0, FUnroll = 0, FMedia = 0;
  double FScaleX = 0, FScaleY = 0;

  // --- Shared at any time ---

  std::atomic<TLinkType> FLinkType = ltUsbDevice;
  std::atomic<std::int32_t> FIdentReceived = 0;  // 1 from its parse until Timer1 applies the model
  std::atomic<std::uint32_t> FQueriesRead = 0;   // bit n: a usable reply to command n has come

  // The main thread does not wait for the two replies that fill these.
  mutable std::mutex FReplyLock;
  std::string FCName, FModelName, FVersionText, FDate, FTime;
  double FSensorOffsetX = 0, FSensorOffsetY = 0;  // plotter units

  std::unique_ptr<ReadThread> FReader;
};

inline TMainForm_* MainForm_ = nullptr;
