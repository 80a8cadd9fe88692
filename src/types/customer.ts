// The diner of an order: found by phone in the loyalty programme or entered
// in the diner dialog. Only the phone travels with the order.

export type CustomerGender = "male" | "female" | "other" | "";

export interface CustomerData {
  /** Ten digits. */
  phone: string;
  /** At most 50 characters. */
  name: string;
  /** At most three digits; may be empty. */
  age: string;
  gender: CustomerGender | string;
  /** Lifetime value in rupees: the loyalty balance's `points_balance`. */
  ltv: number;
  /** The loyalty money balance when found by the panel's lookup; 0 from the dialog. */
  balance: number;
  /** The loyalty programme knew the diner before. */
  isExisting: boolean;
}
