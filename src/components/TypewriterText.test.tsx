import { act, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { TypewriterText } from "./TypewriterText";

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

const heading = () => screen.getByRole("heading", { level: 1 });
const wait = (ms: number) => act(() => vi.advanceTimersByTime(ms));

describe("TypewriterText", () => {
  it("waits for the delay, then types one character per interval", () => {
    render(<TypewriterText text="Quillmar" interval={200} delay={300} className="brand" />);
    expect(heading()).toHaveTextContent(/^$/);
    expect(heading()).toHaveClass("brand");

    // Times after mounting, and what shows then.
    const steps: [number, string][] = [
      [499, ""],
      [500, "Q"],
      [699, "Q"],
      [700, "Qu"],
      [1100, "Quil"],
      [1900, "Quillmar"],
      [5000, "Quillmar"],
    ];
    let now = 0;
    for (const [at, shown] of steps) {
      wait(at - now);
      now = at;
      expect(heading().textContent).toBe(shown);
    }
  });

  it("types every 15 s from the start by default", () => {
    render(<TypewriterText text="Hi" />);
    wait(14_999);
    expect(heading().textContent).toBe("");
    wait(1);
    expect(heading().textContent).toBe("H");
    wait(15_000);
    expect(heading().textContent).toBe("Hi");
  });

  it("calls onComplete once, when the last character appears", () => {
    const onComplete = vi.fn();
    const { rerender } = render(
      <TypewriterText text="abc" interval={100} onComplete={onComplete} />,
    );
    wait(299);
    expect(onComplete).not.toHaveBeenCalled();
    wait(1);
    expect(onComplete).toHaveBeenCalledOnce();

    // Later renders, with a new callback too, do not call it again.
    const later = vi.fn();
    rerender(<TypewriterText text="abc" interval={100} onComplete={later} />);
    wait(10_000);
    expect(onComplete).toHaveBeenCalledOnce();
    expect(later).not.toHaveBeenCalled();
  });

  it("shows a changed text cut to the characters reached, and types on from there", () => {
    const onComplete = vi.fn();
    const { rerender } = render(
      <TypewriterText text="Quillmar" interval={100} onComplete={onComplete} />,
    );
    wait(300);
    expect(heading().textContent).toBe("Qui");

    rerender(<TypewriterText text="Restaurant" interval={100} onComplete={onComplete} />);
    expect(heading().textContent).toBe("Res");
    wait(100);
    expect(heading().textContent).toBe("Rest");
    wait(600);
    expect(heading().textContent).toBe("Restaurant");
    expect(onComplete).toHaveBeenCalledOnce();
  });

  it("shows a shorter new text whole and completes at once", () => {
    const onComplete = vi.fn();
    const { rerender } = render(
      <TypewriterText text="Quillmar" interval={100} onComplete={onComplete} />,
    );
    wait(500);
    rerender(<TypewriterText text="POS" interval={100} onComplete={onComplete} />);
    expect(heading().textContent).toBe("POS");
    expect(onComplete).toHaveBeenCalledOnce();
  });

  it("resumes without a new delay when the text grows after completing", () => {
    const onComplete = vi.fn();
    const { rerender } = render(
      <TypewriterText text="POS" interval={100} delay={1000} onComplete={onComplete} />,
    );
    wait(1300);
    expect(onComplete).toHaveBeenCalledOnce();
    rerender(<TypewriterText text="POS 2" interval={100} delay={1000} onComplete={onComplete} />);
    expect(heading().textContent).toBe("POS");
    wait(100);
    expect(heading().textContent).toBe("POS ");
    wait(100);
    expect(heading().textContent).toBe("POS 2");
    expect(onComplete).toHaveBeenCalledTimes(2);
  });

  it("never splits a character outside the basic plane", () => {
    render(<TypewriterText text="🍛🍕" interval={100} />);
    wait(100);
    expect(heading().textContent).toBe("🍛");
  });
});
