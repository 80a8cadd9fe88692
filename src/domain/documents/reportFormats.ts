// How the report table views write figures: rupees with two decimals and no
// grouping, hours with two decimals, plain numbers in their shortest form,
// and the two date forms. Records are read defensively: the back end's
// answer is shown as received, and a field it left out reads as nothing.

/** A number field; anything else (missing, null, text) counts 0. */
export const num = (value: unknown): number =>
  typeof value === "number" && Number.isFinite(value) ? value : 0;

/** A list field; anything else counts as empty. */
export const list = <T>(value: T[] | null | undefined): T[] => (Array.isArray(value) ? value : []);

/** Rounds to two decimals, an exact half away from zero (0.125 gives 0.13). */
function round2(value: number): number {
  const magnitude = Math.abs(value);
  // Shifting through the decimal text avoids binary noise: 1.005 stays 1.005.
  // Texts already in exponent form (1e-7, 1e+21) take the plain arithmetic.
  const viaText = Number(`${Math.round(Number(`${magnitude}e2`))}e-2`);
  const rounded = Number.isNaN(viaText) ? Math.round(magnitude * 100) / 100 : viaText;
  return value < 0 ? -rounded : rounded;
}

const fixed2 = (value: unknown) => round2(num(value)).toFixed(2);

/** "₹1250.50". */
export const money = (value: unknown) => `₹${fixed2(value)}`;

/** "-₹25.00": a discount, always with its minus. */
export const discount = (value: unknown) => `-₹${fixed2(value)}`;

/** "7.50h". */
export const hours = (value: unknown) => `${fixed2(value)}h`;

/** The number in its shortest decimal form: 2, 0.5, 12.25. */
export const plain = (value: unknown) => String(num(value));

/** A sum of fractional quantities, without floating-point noise (0.1 + 0.2 shows 0.3). */
export const sum = <T>(rows: T[], field: (row: T) => unknown) =>
  Number(rows.reduce((total, row) => total + num(field(row)), 0).toFixed(10));

const pad2 = (n: number) => String(n).padStart(2, "0");

/**
 * "14/12/2025, 07:45 pm": a bill's time on this machine's clock. A text
 * without a zone is local time; one that cannot be read is shown as received.
 */
export function billTime(text: string): string {
  const time = new Date(text);
  if (Number.isNaN(time.getTime())) return text;
  const h = time.getHours();
  const date = `${pad2(time.getDate())}/${pad2(time.getMonth() + 1)}/${time.getFullYear()}`;
  return `${date}, ${pad2(h % 12 || 12)}:${pad2(time.getMinutes())} ${h < 12 ? "am" : "pm"}`;
}
