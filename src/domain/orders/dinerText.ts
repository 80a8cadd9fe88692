// How the diner's numbers are typed and shown on the order screen.

/** Lifetime value in the bill pane's diner panel: "15.4K" from 1,000 up, whole rupees below. */
export function panelLtv(value: number): string {
  return value >= 1000 ? `${(value / 1000).toFixed(1)}K` : value.toFixed(0);
}

/** Lifetime value in the diner dialog: "15.4K" from 1,000 up, two decimals below. */
export function dialogLtv(value: number): string {
  return value >= 1000 ? `${(value / 1000).toFixed(1)}K` : value.toFixed(2);
}

/** Ten digits at most, nothing but digits; a longer value is refused (undefined). */
export function phoneDigits(typed: string): string | undefined {
  const digits = typed.replace(/\D/g, "");
  return digits.length > 10 ? undefined : digits;
}
