import { render, screen } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { LanguageProvider } from "../../context/LanguageContext";
import type { RecentOrderStatus } from "../../domain/orders/recentOrderRows";
import { RecentOrdersHeader, type RecentOrdersHeaderProps } from "./RecentOrdersHeader";

const props = (fields: Partial<RecentOrdersHeaderProps> = {}): RecentOrdersHeaderProps => ({
  loading: false,
  onRefresh: () => {},
  isOnline: true,
  syncing: false,
  offlineCount: 0,
  onSync: () => {},
  autoSync: true,
  onAutoSync: () => {},
  platforms: [
    { platform: "swiggy", shown: true, disabled: false },
    { platform: "zomato", shown: true, disabled: false },
  ],
  platformFilter: "all",
  onPlatform: () => {},
  statuses: new Set(),
  onToggleStatus: () => {},
  onAll: () => {},
  tables: [],
  selectedTables: new Set(),
  onTables: () => {},
  ...fields,
});

/** The WCAG contrast of two "rgb(r, g, b)" colours as jsdom gives them. */
function contrast(a: string, b: string): number {
  const luminance = (rgb: string) => {
    const [r, g, bl] = (rgb.match(/\d+/g) ?? []).map((v) => {
      const s = Number(v) / 255;
      return s <= 0.04045 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * bl;
  };
  const [hi, lo] = [luminance(a), luminance(b)].sort((x, y) => y - x);
  return (hi + 0.05) / (lo + 0.05);
}

const filledChips = () =>
  screen.getAllByRole("button", { pressed: true }).map((chip) => ({
    text: chip.textContent,
    ratio: contrast(chip.style.color, chip.style.background),
  }));

// A pressed chip is filled with its colour (the status's, green for "All",
// the platform's); its label must still read on that fill at 4.5:1.
describe("the recent orders header's filled chips", () => {
  const ALL: RecentOrderStatus[] = [
    "completed",
    "in_progress",
    "parked",
    "cancelled",
    "refunded",
    "check_in",
    "modified",
  ];

  it.each([
    ["All", props()],
    ["every status", props({ statuses: new Set(ALL) })],
    ["Swiggy", props({ platformFilter: "swiggy" })],
    ["Zomato", props({ platformFilter: "zomato" })],
  ])("label %s at 4.5:1 or better on its fill", (_, given) => {
    render(
      <LanguageProvider>
        <RecentOrdersHeader {...given} />
      </LanguageProvider>,
    );
    const chips = filledChips();
    expect(chips.length).toBeGreaterThan(0);
    expect(chips.filter((chip) => chip.ratio < 4.5)).toEqual([]);
  });
});
