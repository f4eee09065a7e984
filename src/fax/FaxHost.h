#pragma once
// What the fax engines need from reception control, which owns them.

class IFaxHost {
 public:
  virtual ~IFaxHost() = default;

  // True while a fax reception runs. Goes false inside TerminateReception(),
  // which is how the engines learn to stop working on the current block.
  virtual bool IsReceiving() const = 0;

  // Ends the reception: closes the capture, saves the picture (the decoder's
  // image and row counter are still intact when this is called) and clears
  // IsReceiving(). Called by the line decoder at the stop tone, at the row
  // limit and at the end of a timetable slot, and by the demodulator when the
  // capture is terminating.
  virtual void TerminateReception() = 0;

  // "Change Frequency When Noisy": the line decoder calls TryAnotherFreq()
  // when the signal is noisy and an untried alternative frequency remains
  // (it may advance the decoder's wkAltSub), and SetFreq() to go back to the
  // frequency selected in the toolbox once no alternative is left.
  virtual void TryAnotherFreq() = 0;
  virtual void SetFreq() = 0;
};
