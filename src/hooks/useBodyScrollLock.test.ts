import { renderHook } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { useBodyScrollLock } from "./useBodyScrollLock";

// jsdom lays nothing out, so the page's width without its scroll bar is set by hand.
function pageWithScrollBar(width: number) {
  vi.spyOn(document.documentElement, "clientWidth", "get").mockReturnValue(
    window.innerWidth - width,
  );
}

afterEach(() => {
  vi.restoreAllMocks();
  document.body.removeAttribute("style");
});

describe("useBodyScrollLock", () => {
  it.each([
    ["a 15 px scroll bar", 15, "10px", "25px"],
    ["no scroll bar", 0, "10px", "10px"],
  ])("with %s hides overflow and pads the body to %s", (_page, bar, before, during) => {
    pageWithScrollBar(bar);
    document.body.style.overflow = "auto";
    document.body.style.paddingRight = before;
    const { rerender } = renderHook(({ active }) => useBodyScrollLock(active), {
      initialProps: { active: true },
    });
    expect(document.body.style.overflow).toBe("hidden");
    expect(document.body.style.paddingRight).toBe(during);

    rerender({ active: false });
    expect(document.body.style.overflow).toBe("auto");
    expect(document.body.style.paddingRight).toBe(before);
  });

  it("touches nothing while inactive and restores on unmount", () => {
    pageWithScrollBar(15);
    const { rerender, unmount } = renderHook(({ active }) => useBodyScrollLock(active), {
      initialProps: { active: false },
    });
    expect(document.body.style.overflow).toBe("");
    rerender({ active: true });
    expect(document.body.style.paddingRight).toBe("15px");
    unmount();
    expect(document.body.style.overflow).toBe("");
    expect(document.body.style.paddingRight).toBe("");
  });
});
