import { fireEvent, render, screen } from "@testing-library/react";
import { useState } from "react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { Dialog, type DialogProps } from "./Dialog";

type Options = Omit<DialogProps, "children" | "onClose">;

/** A page with an opener button and, while open, a titled dialog with two buttons. */
function Page({ options, onClose }: { options: Options; onClose: () => void }) {
  const [open, setOpen] = useState(false);
  const close = () => {
    onClose();
    setOpen(false);
  };
  return (
    <>
      <button type="button" onClick={() => setOpen(true)}>
        Open
      </button>
      {open && (
        <Dialog labelledBy="dialog-title" onClose={close} {...options}>
          <h2 id="dialog-title">Pick a table</h2>
          <button type="button">First</button>
          <button type="button">Last</button>
        </Dialog>
      )}
    </>
  );
}

function openPage(options: Options = {}) {
  const onClose = vi.fn();
  const frameKey = vi.fn();
  // The frame listens on the document, as the dashboard frame does.
  const frame = (event: KeyboardEvent) => frameKey(event.key);
  document.addEventListener("keydown", frame);
  const opener = render(<Page options={options} onClose={onClose} />);
  const openButton = screen.getByRole("button", { name: "Open" });
  openButton.focus();
  fireEvent.click(openButton);
  return {
    onClose,
    frameKey,
    openButton,
    done: () => document.removeEventListener("keydown", frame),
    opener,
  };
}

let cleanup: (() => void) | undefined;
afterEach(() => {
  cleanup?.();
  cleanup = undefined;
  document.body.style.overflow = "";
});

describe("Dialog", () => {
  it("is named by its title", () => {
    cleanup = openPage().done;
    expect(screen.getByRole("dialog", { name: "Pick a table" })).toHaveAttribute(
      "aria-modal",
      "true",
    );
  });

  it.each([
    { key: "Tab", shiftKey: false, from: "Last", to: "First" },
    { key: "Tab", shiftKey: true, from: "First", to: "Last" },
  ])("with trapFocus, $key (shift $shiftKey) from $from wraps to $to", ({ shiftKey, from, to }) => {
    cleanup = openPage({ trapFocus: true }).done;
    screen.getByRole("button", { name: from }).focus();
    const pressed = fireEvent.keyDown(document.activeElement!, { key: "Tab", shiftKey });
    expect(pressed).toBe(false);
    expect(screen.getByRole("button", { name: to })).toHaveFocus();
  });

  it("without trapFocus leaves Tab to the browser", () => {
    cleanup = openPage().done;
    screen.getByRole("button", { name: "Last" }).focus();
    expect(fireEvent.keyDown(document.activeElement!, { key: "Tab" })).toBe(true);
    expect(screen.getByRole("button", { name: "Last" })).toHaveFocus();
  });

  it.each([
    { closeOnEscape: true, closes: true },
    { closeOnEscape: false, closes: false },
  ])("Escape with closeOnEscape $closeOnEscape closes: $closes", ({ closeOnEscape, closes }) => {
    const page = openPage({ closeOnEscape, holdFrameKeys: true });
    cleanup = page.done;
    fireEvent.keyDown(screen.getByRole("button", { name: "First" }), { key: "Escape" });
    expect(page.onClose).toHaveBeenCalledTimes(closes ? 1 : 0);
    expect(screen.queryByRole("dialog") === null).toBe(closes);
    // Held back or taken, Escape never reaches the frame behind the dialog.
    expect(page.frameKey).not.toHaveBeenCalled();
  });

  it.each([
    { holdFrameKeys: true, key: "s", reachesFrame: false },
    { holdFrameKeys: true, key: "F7", reachesFrame: false },
    { holdFrameKeys: true, key: "x", reachesFrame: true },
    { holdFrameKeys: false, key: "s", reachesFrame: true },
  ])(
    "with holdFrameKeys $holdFrameKeys, $key reaches the frame: $reachesFrame",
    ({ holdFrameKeys, key, reachesFrame }) => {
      const onFrameKey = vi.fn();
      const page = openPage({ holdFrameKeys, onFrameKey });
      cleanup = page.done;
      fireEvent.keyDown(screen.getByRole("button", { name: "First" }), { key });
      expect(page.frameKey).toHaveBeenCalledTimes(reachesFrame ? 1 : 0);
      expect(onFrameKey).toHaveBeenCalledTimes(holdFrameKeys && !reachesFrame ? 1 : 0);
    },
  );

  it("lets the frame have its keys again once closed", () => {
    const page = openPage({ holdFrameKeys: true, closeOnEscape: true });
    cleanup = page.done;
    fireEvent.keyDown(screen.getByRole("button", { name: "First" }), { key: "Escape" });
    fireEvent.keyDown(page.openButton, { key: "s" });
    expect(page.frameKey).toHaveBeenCalledWith("s");
  });

  it.each([
    { closeOnBackdrop: true, closes: true },
    { closeOnBackdrop: false, closes: false },
  ])(
    "a press on the backdrop with closeOnBackdrop $closeOnBackdrop closes: $closes",
    ({ closeOnBackdrop, closes }) => {
      const page = openPage({ closeOnBackdrop, backdropClassName: "backdrop" });
      cleanup = page.done;
      fireEvent.click(screen.getByRole("button", { name: "First" }));
      expect(page.onClose).not.toHaveBeenCalled();
      fireEvent.click(document.querySelector(".backdrop")!);
      expect(page.onClose).toHaveBeenCalledTimes(closes ? 1 : 0);
    },
  );

  it.each([
    { returnFocus: true, focused: "Open" },
    { returnFocus: false, focused: null },
  ])(
    "with returnFocus $returnFocus the focus at closing goes to $focused",
    ({ returnFocus, focused }) => {
      const page = openPage({ returnFocus, initialFocus: "button", closeOnEscape: true });
      cleanup = page.done;
      expect(screen.getByRole("button", { name: "First" })).toHaveFocus();
      fireEvent.keyDown(document.activeElement!, { key: "Escape" });
      if (focused) expect(screen.getByRole("button", { name: focused })).toHaveFocus();
      else expect(page.openButton).not.toHaveFocus();
    },
  );

  it("draws what goes beside the box in its backdrop, after the box", () => {
    cleanup = openPage({ backdropClassName: "backdrop", beside: <p>Saved</p> }).done;
    const backdrop = document.querySelector(".backdrop")!;
    expect([...backdrop.children].map((child) => child.tagName)).toEqual(["DIV", "P"]);
    expect(screen.getByRole("dialog")).not.toContainElement(screen.getByText("Saved"));
  });

  it("keeps the page behind still while open with lockScroll", () => {
    const page = openPage({ lockScroll: true, closeOnEscape: true });
    cleanup = page.done;
    expect(document.body.style.overflow).toBe("hidden");
    fireEvent.keyDown(screen.getByRole("button", { name: "First" }), { key: "Escape" });
    expect(document.body.style.overflow).toBe("");
  });
});
