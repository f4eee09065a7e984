/*
 * Turns mouse input and menu commands into operations on the document's engine and on the zoom,
 * then gets the window repainted. Mouse positions arrive in canvas coordinates, stay that way in
 * `_Down`, `_Up` and `band`, and become picture pixels through PictureAt when the engine needs
 * them. The document's `cursel` decides what a drag or double click does, with `straightening` as
 * a separate mode tested first on release. Zoom results reach the canvas through Apply and pixel
 * edits are announced through the document's Edited. Where an edit changes the picture's size, the
 * zoom is updated before Edited is called.
 */
#include "app/picture/corvoView.h"

#include <wx/clipbrd.h>
#include <wx/dc.h>
#include <wx/dcclient.h>
#include <wx/filedlg.h>
#include <wx/mdi.h>
#include <wx/menu.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/Ids.h"
#include "app/WxText.h"
#include "app/corvoApp.h"
#include "app/corvoFrame.h"
#include "app/picture/MyCanvas.h"
#include "app/picture/PrintCommands.h"
#include "app/picture/PictureQuestions.h"
#include "app/picture/corvoDoc.h"
#include "picture/PngWrite.h"
#include "picture/RubberBand.h"
#include "picture/Straighten.h"

wxIMPLEMENT_DYNAMIC_CLASS(corvoView, wxView);

namespace {
const char* const kTitle = "Weather Fax Viewer";

// The armed tool of each checked command.
int ToolOf(int id) {
  switch (id) {
    case ID_DEFLEFT:
      return 1;
    case ID_ZOOMIN:
      return 2;
    case ID_TRIMEND:
      return 3;
    case ID_FIXBREAK:
      return 4;
    case ID_TRIMEDGE:
      return 5;
    default:
      // Not 0, because `cursel` is 0 when no tool is armed and an unknown command would then show
      // as checked.
      return -1;
  }
}

// Each point counts as a 1 x 1 rectangle, so (2, 3) and (5, 3) give a box 4 wide and 1 high. No
// points give an empty rectangle, which RefreshCanvasRect ignores.
wxRect Bounds(const std::vector<wxPoint>& points) {
  if (points.empty()) return {};
  wxRect box(points.front(), wxSize(1, 1));
  for (const wxPoint& p : points) box.Union(wxRect(p, wxSize(1, 1)));
  return box;
}

// A rectangle from two corners, either way round, both included.
wxRect Spanned(wxPoint a, wxPoint b) {
  // The two-point constructor counts both corners: (10, 20) and (4, 5) give origin (4, 5), width
  // 7, height 16. Two equal points still give 1 x 1, never an empty rectangle.
  return wxRect(wxPoint(std::min(a.x, b.x), std::min(a.y, b.y)),
                wxPoint(std::max(a.x, b.x), std::max(a.y, b.y)));
}

}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(corvoView, wxView)
  EVT_MENU(ID_ROTRIGHT, corvoView::OnPictureRollright90)
  EVT_MENU(ID_ROTLEFT, corvoView::OnPictureRollleft90deg)
  EVT_MENU(ID_FLIP, corvoView::OnPictureFlipvertically)
  EVT_MENU(ID_TRIMEDGE, corvoView::OnPictureSelectportionfortrimming)
  EVT_MENU(ID_FIXBREAK, corvoView::OnPictureCutandpaste)
  EVT_MENU(ID_ZOOMOUT, corvoView::OnPictureZoomout)
  EVT_MENU(ID_NORMAL, corvoView::OnPictureNormal)
  EVT_MENU(ID_POPUP_ZOOMIN, corvoView::OnPopupZoomin)
  EVT_MENU(wxID_COPY, corvoView::OnEditCopy)
  EVT_UPDATE_UI(wxID_COPY, corvoView::OnUpdateEditCopy)
  EVT_MENU(ID_SMILE, corvoView::OnPictureHappyface)
  EVT_MENU(ID_ZOOMFIT, corvoView::OnZoomFit)
  EVT_MENU(ID_SAVEPNG, corvoView::OnSavePng)
  EVT_MENU(ID_STRAIGHTEN, corvoView::OnStraighten)
  EVT_MENU(ID_STRAIGHTENAUTO, corvoView::OnStraightenAuto)
  EVT_UPDATE_UI(ID_DEFLEFT, corvoView::OnUpdateTool)
  EVT_UPDATE_UI(ID_ZOOMIN, corvoView::OnUpdateTool)
  EVT_UPDATE_UI(ID_TRIMEND, corvoView::OnUpdateTool)
  EVT_UPDATE_UI(ID_FIXBREAK, corvoView::OnUpdateTool)
  EVT_UPDATE_UI(ID_TRIMEDGE, corvoView::OnUpdateTool)
  EVT_UPDATE_UI(ID_STRAIGHTEN, corvoView::OnUpdateTool)
  EVT_UPDATE_UI(wxID_PRINT, corvoView::OnUpdatePrinting)
  EVT_UPDATE_UI(wxID_PREVIEW, corvoView::OnUpdatePrinting)
  EVT_UPDATE_UI(wxID_PRINT_SETUP, corvoView::OnUpdatePrinting)
  EVT_MENU(wxID_PRINT, corvoView::OnPrint)
  EVT_MENU(wxID_PREVIEW, corvoView::OnPrintPreview)
  EVT_MENU(wxID_PRINT_SETUP, corvoView::OnPrintSetup)
wxEND_EVENT_TABLE();
// clang-format on

corvoDoc* corvoView::Document() const {
  // Null when there is no document. The Finish methods and DoubleClickAt dereference the result
  // unchecked, so their callers must have tested it first.
  return dynamic_cast<corvoDoc*>(GetDocument());
}

// An empty result stands for no picture, which callers test as a null `rgb` or a zero size. Fetch
// it anew for each use and do not keep it across an engine edit, since the pixel buffer may move.
PictureBytes corvoView::Bytes() const {
  const corvoDoc* doc = Document();
  if (doc == nullptr || !doc->Engine().Valid()) return {};
  const picture::RgbPicture& pixels = doc->Engine().Picture();
  return {pixels.Bytes(), pixels.Width(), pixels.Height()};
}

bool corvoView::OnCreate(wxDocument* doc, long) {
  corvoApp& app = wxGetApp();
  // The frame has to exist before the canvas, which is created from it. Returning false from here
  // would make the document framework give up the view.
  Frame = app.CreateChildFrame(doc, this, true);
  Frame->SetTitle(kTitle);
  canvas = app.GetMainFrame()->CreateCanvas(this, Frame);
  Frame->Show(true);
  Activate(true);
  if (wxFrame* toolBox = app.FindToolBox()) toolBox->Refresh();
  return true;
}

void corvoView::OnChangeFilename() {
  if (Frame) Frame->SetTitle(kTitle);
}

// Scroll units are fixed at one pixel, which is what lets ScrollOffset and the pan in OnLButtonUp
// treat them as displayed pixels. The virtual size is held at 1 or more, and the whole canvas is
// repainted because a new scale changes every pixel on show.
void corvoView::Apply(const picture::ScrollSetting& setting) {
  if (canvas == nullptr) return;
  canvas->SetScrollbars(1, 1, std::max(setting.virtualSize.width, 1),
                        std::max(setting.virtualSize.height, 1), setting.position.x,
                        setting.position.y);
  canvas->Refresh();
}

void corvoView::ShowAtNaturalSize(int width, int height) {
  Apply(zoom.Natural(width, height));
}

// With `zoomx` 640 and a picture 1280 wide this is 0.5; the cast keeps integer division from
// making it 0. Without a picture it is 1.0, so nothing divides by zero.
double corvoView::ScaleX() const {
  const PictureBytes picture = Bytes();
  return picture.width > 0 ? static_cast<double>(zoomx) / picture.width : 1.0;
}

double corvoView::ScaleY() const {
  const PictureBytes picture = Bytes();
  return picture.height > 0 ? static_cast<double>(zoomy) / picture.height : 1.0;
}

wxPoint corvoView::ScrollOffset() const {
  wxPoint start;
  if (canvas) canvas->GetViewStart(&start.x, &start.y);
  return start;
}

// The answer depends on the zoom in force, so positions must be converted before a command changes
// the zoom.
picture::Point corvoView::PictureAt(wxPoint canvasPosition) const {
  const PictureBytes picture = Bytes();
  return zoom.CanvasToPicture({canvasPosition.x, canvasPosition.y}, picture.width,
                              picture.height);
}

void corvoView::DrawPicture(wxDC& dc, double scaleX, double scaleY, const wxRect& area) const {
  DrawPictureCut(dc, Bytes(), scaleX, scaleY, area);
}

// Only what is in the window is drawn. A reduced picture is kept as one
// bitmap per zoom (scrolling then only copies pixels); a magnified one is
// enlarged a window's worth at a time, never whole.
void corvoView::OnDraw(wxDC* dc) {
  corvoDoc* doc = Document();
  if (doc == nullptr || canvas == nullptr || dc == nullptr) return;
  const PictureBytes picture = Bytes();
  if (picture.rgb == nullptr || zoomx < 1 || zoomy < 1) return;
  const double sx = ScaleX(), sy = ScaleY();
  // In canvas positions, the same coordinates as `band` and `trimShown`.
  const wxRect visible(ScrollOffset(), canvas->GetClientSize());
  // The bitmap cache serves only pictures reduced in both directions. At exactly natural size, or
  // reduced in one direction only, the picture is drawn directly. The pixel version lets the cache
  // notice an edit that leaves size and scale alone.
  if (sx < 1 && sy < 1)
    reduced_.Draw(*dc, picture, sx, sy, doc->PixelVersion(), visible);
  else
    DrawPicture(*dc, sx, sy, visible);
  DrawOverlay(*dc);
}

// What the mouse tools show above the picture. Drawn with the picture, so
// taking a line or rectangle away is a repaint of the picture under it.
void corvoView::DrawOverlay(wxDC& dc) {
  if (!band.empty()) {
    dc.SetPen(wxPen(wxColour(10, 10, 0), 1));
    for (const wxPoint& p : band) dc.DrawPoint(p);
  }
  if (trimShown.IsEmpty()) return;
  // The flag is true only while FinishTrimEdges has its question open. During the drag it is
  // false, and the code below inverts the rectangle instead.
  if (trimOutlined) {
    dc.SetPen(wxPen(wxColour(255, 0, 0), 1));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(trimShown);
    return;
  }
  // The kept part shown inverted, as the picture's own colours reversed.
  DrawPictureCut(dc, Bytes(), ScaleX(), ScaleY(), trimShown, true);
}

void corvoView::RefreshCanvasRect(const wxRect& rect) {
  if (canvas == nullptr || rect.IsEmpty()) return;
  // Takes canvas positions, while the window wants its own: canvas y 500 with a scroll offset of
  // 480 is window y 20. The rectangle grows by one pixel on each side, and the background is not
  // erased.
  wxRect onWindow = rect;
  onWindow.Offset(-ScrollOffset());
  onWindow.Inflate(1);
  canvas->RefreshRect(onWindow, false);
}

void corvoView::OnUpdate(wxView*, wxObject*) {
  if (canvas) canvas->Refresh();
}

bool corvoView::OnClose(bool) {
  // The base call closes the document, which may refuse; nothing has been touched by then. Once it
  // agrees, the links between view and canvas are cut both ways, so a canvas that outlives this
  // call holds no pointer to the view and the methods here see a null canvas.
  if (!wxView::OnClose(false)) return false;
  if (canvas) canvas->view = nullptr;
  canvas = nullptr;
  if (Frame) Frame->SetTitle(wxTheApp->GetAppDisplayName());
  Activate(false);
  // The document framework closes the child frame when it deletes the view.
  return true;
}

// --- mouse ------------------------------------------------------------------

void corvoView::OnLButtonDown(wxPoint p) {
  // A second press during a drag is ignored, so the first press point stands. The scroll offset is
  // stored with it because the pan on release is reckoned from both.
  if (Capture) return;
  const wxPoint scroll = ScrollOffset();
  HoldScrollx = scroll.x;
  HoldScrolly = scroll.y;
  HoldPoint = p;
  Capture = true;
  _Down = _Last = p;
}

void corvoView::OnMouseMove(wxPoint p) {
  corvoDoc* doc = Document();
  if (doc == nullptr) return;
  if (canvas) canvas->SetCursor(doc->m_cursel);
  if (!Capture) return;
  // Marks the old line's area before `band` is replaced; afterwards its position would be lost and
  // the line would stay on screen.
  RefreshCanvasRect(Bounds(band));
  if (doc->cursel == 5) {
    const wxRect old = trimShown;
    trimShown = Spanned(_Down, p);
    trimOutlined = false;
    // The union covers the old rectangle too, so when the drag shrinks, the strip that is no
    // longer inverted is also repainted.
    RefreshCanvasRect(wxRect(old).Union(trimShown));
  }
  band.clear();
  for (const picture::Point& point : picture::RubberBandPoints({_Down.x, _Down.y}, {p.x, p.y}))
    band.emplace_back(point.x, point.y);
  RefreshCanvasRect(Bounds(band));
  _Last = p;
}

void corvoView::OnLButtonUp(wxPoint p) {
  // A release without a recorded press does nothing.
  if (!Capture) return;
  Capture = false;
  corvoDoc* doc = Document();
  if (doc == nullptr) return;
  // Pans by the drag distance: pressed at canvas x 300 with scroll 100 and released at 250, it
  // scrolls to 150. Straightening needs its own test because it runs with `cursel` at 0, as
  // panning does.
  if (doc->cursel == 0 && !straightening && canvas)
    canvas->Scroll(std::max(HoldScrollx + HoldPoint.x - p.x, 0),
                   std::max(HoldScrolly + HoldPoint.y - p.y, 0));
  // A drag may end left of or above the picture, so negative positions are pulled to 0.
  _Up = wxPoint(std::max(p.x, 0), std::max(p.y, 0));
  // Comes after the pan, so the line's area is mapped with the scroll offset now in force, and
  // before the validity test, so the line goes away even without a picture.
  RefreshCanvasRect(Bounds(band));
  band.clear();
  if (!doc->Engine().Valid()) return;
  if (straightening) {
    FinishStraighten();
    return;
  }
  if (doc->cursel == 4) FinishBreakRepair();
  if (doc->cursel == 5) FinishTrimEdges();
}

void corvoView::FinishBreakRepair() {
  corvoDoc& doc = *Document();
  // Disarmed before anything is checked, so one drag uses up the tool even when the zoom test
  // below rejects it. The repair runs only at natural width.
  doc.Arm(0);
  if (!zoom.AtNaturalWidth(doc.Engine().Width())) return;
  const picture::PictureDocument::BreakRepairOutcome outcome =
      doc.Engine().FixBreak(PictureAt(_Down), PictureAt(_Up));
  // The plan can ask for the left margin next; tool 1 then waits for a double click, handled in
  // DoubleClickAt.
  if (outcome.plan.acts && outcome.plan.armLeftMargin) doc.Arm(1);
  doc.Edited(outcome.changed);
}

void corvoView::FinishTrimEdges() {
  corvoDoc& doc = *Document();
  doc.Arm(0);
  // Recomputed from the clamped release point, as the last mouse move may have been elsewhere.
  trimShown = Spanned(_Down, _Up);
  trimOutlined = true;
  if (canvas) {
    canvas->Refresh();
    // Paints at once, so the red outline is on screen before the question opens; Refresh alone
    // only marks the window for later.
    canvas->Update();
  }
  const Answer answer = PictureQuestions().Ask("Everything outside the square will be deleted !",
                                               "Confirm Trim This Picture");
  // Cleared whatever the answer, so the repaints below no longer show the outline.
  trimShown = wxRect();
  trimOutlined = false;
  picture::PictureDocument& engine = doc.Engine();
  if (answer == Answer::Yes) {
    // The corners through the zoom on show: at the half size arming set up
    // this is the doubling the tool always did.
    const wxRect kept = Spanned(_Down, _Up);
    const picture::Point from = PictureAt(kept.GetTopLeft());
    const picture::Point to = PictureAt(wxPoint(kept.GetRight(), kept.GetBottom()));
    // Sizes are corner differences: x from 10 to 110 gives a width of 100. A click without a drag
    // gives 0 by 0, which the Empty test turns away.
    const picture::Rect rect{from.x, from.y, to.x - from.x, to.y - from.y};
    if (!rect.Empty() && engine.TrimTo(rect)) {
      Apply(zoom.Trimmed(engine.Width(), engine.Height()));
      doc.Edited(true);
      return;
    }
  }
  // Reached when the user declines, the rectangle is empty or the engine refuses. Arming the tool
  // had changed the zoom, so the natural size is put back.
  ShowAtNaturalSize(engine.Width(), engine.Height());
  doc.UpdateAllViews();
}

void corvoView::OnLButtonDblClk(wxPoint p) {
  corvoDoc* doc = Document();
  if (doc == nullptr || !doc->Engine().Valid()) return;
  DoubleClickAt(p);
}

// Runs the armed tool at a canvas position. The caller must have checked that there is a document
// with a valid picture. Zooming leaves `changed` false, since no pixels change.
void corvoView::DoubleClickAt(wxPoint p) {
  corvoDoc& doc = *Document();
  picture::PictureDocument& engine = doc.Engine();
  bool changed = false;
  switch (doc.cursel) {
    case 1: {
      doc.Arm(0);
      const picture::JustifyResult result = engine.Justify(PictureAt(p).x);
      if (result == picture::JustifyResult::kTooWide)
        wxGetApp().Notifier().Message("Image too wide for justification");
      changed = result == picture::JustifyResult::kShifted;
      break;
    }
    case 2: {
      picture::ScrollSetting setting;
      const wxPoint scroll = ScrollOffset();
      const wxSize client = canvas ? canvas->GetClientSize() : wxSize();
      if (zoom.ZoomInAt(engine.Width(), engine.Height(), {p.x, p.y}, {scroll.x, scroll.y},
                        {client.x, client.y}, &setting))
        Apply(setting);
      break;
    }
    case 3: {
      // Read before TrimEnd changes it; the zoom needs the old height to work out the new
      // displayed one.
      const int oldHeight = engine.Height();
      // Uses the stored press point, not `p`. A press on row 0 trims nothing.
      const picture::Point row = PictureAt(_Down);
      if (row.y >= 1 && engine.TrimEnd(row.y)) {
        zoom.TrimmedEnd(row.y, oldHeight);
        // `zoomx` and `zoomy` are references into `zoom`, so they already hold the sizes
        // TrimmedEnd set. Unlike Apply, this asks for no new scroll position.
        if (canvas) canvas->SetVirtualSize(zoomx, zoomy);
        changed = true;
      }
      break;
    }
    default:
      break;
  }
  // Reached from every case, so a tool serves one double click whether or not it succeeded.
  doc.Arm(0);
  doc.Edited(changed);
}

void corvoView::OnZoom2x() {
  const PictureBytes picture = Bytes();
  picture::ScrollSetting setting;
  if (zoom.Zoom2x(picture.width, picture.height, &setting)) Apply(setting);
  if (corvoDoc* doc = Document()) doc->UpdateAllViews();
}

void corvoView::ZoomAboutPointer(wxPoint p, int notches) {
  const PictureBytes picture = Bytes();
  if (picture.rgb == nullptr || notches == 0) return;
  // Here `p` is a window position, unlike the canvas positions the other mouse methods take, so do
  // not add the scroll offset to it.
  const wxPoint scroll = ScrollOffset();
  picture::ScrollSetting setting;
  if (zoom.ZoomAbout(picture.width, picture.height, {p.x, p.y}, {scroll.x, scroll.y}, notches,
                     &setting))
    Apply(setting);
}

// --- the context menu ----------------------------------------------------------

void corvoView::ShowContextMenu(wxPoint p) {
  if (canvas == nullptr) return;
  wxMenu menu;
  menu.Append(ID_START, "&Start");
  menu.Append(ID_AUTOSTART, "&Autostart");
  menu.Append(ID_STOP, "&Stop");
  menu.AppendSeparator();
  menu.Append(ID_POPUP_ZOOMIN, "&Zoom in", "Zoom in 2 times");
  menu.Append(ID_ZOOMOUT, "Zoom &Out", "Zoom Out");
  menu.AppendSeparator();
  menu.Append(ID_DELETE, "&Delete Fax");
  menu.Append(ID_CLOSE, "Close Current Picture", "Close current picture");
  // The popup wants a window position, hence the subtraction. The choice comes back as a return
  // value, so the clicked point can be passed on with it; a dismissed menu gives wxID_NONE.
  const int chosen = canvas->GetPopupMenuSelectionFromUser(menu, p - ScrollOffset());
  if (chosen != wxID_NONE) RunContextCommand(chosen, p);
}

// The zoom uses the clicked point; every other choice goes where the same
// command from the menu bar goes.
void corvoView::RunContextCommand(int id, wxPoint p) {
  // Kept for OnPopupZoomin, which gets the command as an event without a position.
  contextPoint_ = p;
  if (id == ID_POPUP_ZOOMIN) {
    if (corvoDoc* doc = Document()) {
      // DoubleClickAt chooses its action by the armed tool, so zooming must be armed first; it
      // disarms the tool again itself.
      doc->Arm(2);
      if (doc->Engine().Valid()) DoubleClickAt(p);
    }
    return;
  }
  if (wxFrame* frame = wxGetApp().GetMainFrame()) {
    wxCommandEvent command(wxEVT_MENU, id);
    frame->GetEventHandler()->ProcessEvent(command);
  }
}

// --- commands -------------------------------------------------------------------

void corvoView::AfterGeometryChange() {
  if (corvoDoc* doc = Document()) doc->Edited(true);
}

void corvoView::OnPictureRollright90(wxCommandEvent&) {
  corvoDoc* doc = Document();
  if (doc == nullptr || !doc->Engine().TurnRight()) return;
  // The sizes are read after the turn, so a 1280 x 2400 picture is passed as 2400 x 1280. The zoom
  // is applied first, so the repaint from Edited uses the new shape.
  Apply(zoom.Turned(doc->Engine().Width(), doc->Engine().Height()));
  AfterGeometryChange();
}

void corvoView::OnPictureRollleft90deg(wxCommandEvent&) {
  corvoDoc* doc = Document();
  if (doc == nullptr || !doc->Engine().TurnLeft()) return;
  Apply(zoom.Turned(doc->Engine().Width(), doc->Engine().Height()));
  AfterGeometryChange();
}

void corvoView::OnPictureFlipvertically(wxCommandEvent&) {
  corvoDoc* doc = Document();
  // This is a half turn, which keeps width and height, so zoom and scroll position stay as they
  // are.
  if (doc == nullptr || !doc->Engine().HalfTurn()) return;
  AfterGeometryChange();
}

void corvoView::OnPictureSelectportionfortrimming(wxCommandEvent&) {
  corvoDoc* doc = Document();
  if (doc == nullptr) return;
  // Choosing the command again disarms the tool and leaves the zoom alone.
  if (doc->cursel == 5) {
    doc->Arm(0);
    return;
  }
  doc->Arm(5);
  // The zoom set here stays through the drag; FinishTrimEdges replaces it with the trimmed or the
  // natural size.
  Apply(zoom.ArmTrimEdges(doc->Engine().Width(), doc->Engine().Height()));
  doc->UpdateAllViews();
}

void corvoView::OnPictureCutandpaste(wxCommandEvent&) {
  if (corvoDoc* doc = Document()) doc->Arm(doc->cursel == 4 ? 0 : 4);
}

void corvoView::OnPictureZoomout(wxCommandEvent&) {
  const PictureBytes picture = Bytes();
  if (picture.rgb == nullptr || canvas == nullptr) return;
  const wxPoint scroll = ScrollOffset();
  const wxSize client = canvas->GetClientSize();
  picture::ScrollSetting setting;
  if (zoom.ZoomOut(picture.width, picture.height, {scroll.x, scroll.y}, {client.x, client.y},
                   &setting))
    Apply(setting);
}

void corvoView::OnPictureNormal(wxCommandEvent&) {
  const PictureBytes picture = Bytes();
  if (picture.rgb == nullptr) return;
  Apply(zoom.Normal(picture.width, picture.height));
}

void corvoView::OnZoomFit(wxCommandEvent&) {
  const PictureBytes picture = Bytes();
  if (picture.rgb == nullptr || canvas == nullptr) return;
  const wxSize client = canvas->GetClientSize();
  Apply(zoom.Fit(picture.width, picture.height, {client.x, client.y}));
}

void corvoView::OnPopupZoomin(wxCommandEvent&) {
  // Before the first context menu choice the point is (0, 0), the picture's top left corner.
  RunContextCommand(ID_POPUP_ZOOMIN, contextPoint_);
}

void corvoView::OnEditCopy(wxCommandEvent&) {
  corvoDoc* doc = Document();
  if (doc == nullptr || !doc->m_hDIB.IsOk()) return;
  if (!wxTheClipboard->Open()) return;
  // The bitmap is built from `m_hDIB`, which only borrows the engine's pixels, so the clipboard
  // gets data of its own. The clipboard takes ownership of the data object; do not delete it here.
  wxTheClipboard->SetData(new wxBitmapDataObject(wxBitmap(doc->m_hDIB)));
  wxTheClipboard->Close();
}

void corvoView::OnUpdateEditCopy(wxUpdateUIEvent& event) {
  const corvoDoc* doc = Document();
  event.Enable(doc != nullptr && doc->Engine().Valid());
}

void corvoView::OnPictureHappyface(wxCommandEvent&) {}

void corvoView::OnUpdateTool(wxUpdateUIEvent& event) {
  const corvoDoc* doc = Document();
  // Straightening is not a `cursel` value, so its check mark comes from the view's own flag.
  if (event.GetId() == ID_STRAIGHTEN) {
    event.Check(straightening);
    return;
  }
  event.Check(doc != nullptr && doc->cursel == ToolOf(event.GetId()));
}

bool corvoView::SavePng(const std::string& path) {
  const corvoDoc* doc = Document();
  // Without a valid picture this returns false silently; a message appears only when the write
  // itself fails.
  if (doc == nullptr || !doc->Engine().Valid()) return false;
  std::string message;
  if (picture::WritePng(path, doc->Engine().Picture(),
                        {{picture::kPngSource, "Stormglass"}}, message))
    return true;
  wxGetApp().Notifier().Message(message);
  return false;
}

void corvoView::OnSavePng(wxCommandEvent&) {
  const wxString path = wxFileSelector("Save as PNG", wxGetApp().DefDir, wxString(), "png",
                                       "PNG files (*.png)|*.png", wxFD_SAVE | wxFD_OVERWRITE_PROMPT,
                                       Frame);
  // A cancelled dialog gives an empty path. The dialog has already asked about overwriting, so
  // SavePng does not.
  if (!path.empty()) SavePng(PathFromWx(path));
}

// Straighten by hand: the next drag runs along a line that should be
// vertical.
void corvoView::OnStraighten(wxCommandEvent&) {
  straightening = !straightening;
  if (corvoDoc* doc = Document()) {
    // Arm sets a cursor of its own, so the cross must be assigned after it. It shows from the next
    // mouse move, when OnMouseMove hands it to the canvas.
    doc->Arm(0);
    if (straightening) doc->m_cursel = wxCursor(wxCURSOR_CROSS);
  }
}

void corvoView::FinishStraighten() {
  // One drag ends the mode, even if no slant can be taken from it.
  straightening = false;
  corvoDoc& doc = *Document();
  doc.Arm(0);
  // Both ends become picture pixels before the drift is worked out, so the zoom on show does not
  // scale the slant.
  const picture::Point from = PictureAt(_Down);
  const picture::Point to = PictureAt(_Up);
  double drift = 0;
  if (!picture::DriftThrough(from.x, from.y, to.x, to.y, drift)) return;
  doc.Edited(doc.Engine().Shear(drift));
}

void corvoView::OnStraightenAuto(wxCommandEvent&) {
  corvoDoc* doc = Document();
  if (doc == nullptr || !doc->Engine().Valid()) return;
  const picture::PictureDocument::StraightenOutcome outcome = doc->Engine().Straighten();
  // The message does not end the command; `outcome.changed` alone decides whether the document
  // counts as edited.
  if (!outcome.estimate.confident)
    wxGetApp().Notifier().Message("The slant of this picture cannot be estimated with confidence");
  doc->Edited(outcome.changed);
}

void corvoView::OnUpdatePrinting(wxUpdateUIEvent& event) {
  event.Enable(HasPrintablePicture(*this));
}

// The printouts draw from a copy of the picture and view taken now, so the
// picture window may change or close while a preview is open.
void corvoView::OnPrint(wxCommandEvent&) {
  // Without a snapshot nothing is printed and nothing is said.
  if (auto snapshot = TakePrintSnapshot(*this))
    PrintPicture(Frame, snapshot, *wxGetApp().g_printData, PrintSystem());
}

void corvoView::OnPrintPreview(wxCommandEvent&) {
  // The preview's parent is the main frame, not the picture's own window, so it does not hang on
  // that window staying open.
  if (auto snapshot = TakePrintSnapshot(*this))
    PreviewPicture(wxGetApp().GetMainFrame(), snapshot, *wxGetApp().g_printData, PrintSystem());
}

void corvoView::OnPrintSetup(wxCommandEvent&) {
  // The same print data object that OnPrint and OnPrintPreview pass on.
  SetUpPrinter(Frame, *wxGetApp().g_printData, PrintSystem());
}
