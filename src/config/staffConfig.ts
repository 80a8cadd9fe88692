// Staff settings fixed when the page is built.

/**
 * The log-in password of an employee created without one (the
 * DEFAULT_EMPLOYEE_PASSWORD build setting). It has no built-in value: when
 * it is empty, creating an employee without a password is refused.
 */
export const DEFAULT_EMPLOYEE_PASSWORD: string = __DEFAULT_EMPLOYEE_PASSWORD__;
